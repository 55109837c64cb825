// zhongbiaofei-calc through the real executable: options and their aliases,
// exit statuses, --explain and CSV files.
#include "cli/usage_text.h"
#include "fee/fee.h"
#include "lots/csv.h"
#include "lots/exit_status.h"
#include "tests/cli/calculator_process.h"
#include "tests/scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Each row runs the executable once and compares the fee as text, so the number format is checked
// along with the amount. Rows that differ only in a Chinese or English option value must give the
// same fee.
TEST(Calculator, OptionsAndTheirAliases)
{
    // Fees add up by brackets. For goods, 500 万元 is 100 × 1.5% + 400 × 1.1% = 5.9; for services
    // the second bracket takes 0.8%, giving 1.5 + 3.2 = 4.7. A price in yuan gives a fee in yuan:
    // 500 × 1.5% = 7.5. A rate is yuan per 100 units of the currency, so 100 万 usd at 700 is 700
    // 万元 and costs 1.5 + 4.4 + 1.6 = 7.5.
    const struct
    {
        std::vector<std::string> arguments;
        // Held without the line end, which the comparison with standard output adds.
        std::string fee;
    } rows[] = {
        {{"500"}, "5.9"},
        {{"--type", "services", "500"}, "4.7"},
        {{"--type", "服务招标", "500"}, "4.7"},
        {{"--type=works", "500"}, "3.8"},
        {{"--type", "工程招标", "500"}, "3.8"},
        {{"--type", "货物招标", "500"}, "5.9"},
        {{"--unit", "yuan", "500"}, "7.5"},
        {{"--unit", "元", "500"}, "7.5"},
        {{"--unit", "万元", "500"}, "5.9"},
        {{"--currency", "usd", "100"}, "8.54"},
        {{"--currency", "美元", "100"}, "8.54"},
        {{"--currency", "eur", "100"}, "9.58"},
        {{"--currency", "欧元", "100"}, "9.58"},
        {{"--currency", "人民币", "--rate", "x", "500"}, "5.9"}, // the rate is not read
        {{"--currency", "usd", "--rate", "700", "100"}, "7.5"},
        {{"--discount", "80", "500"}, "4.72"},
        {{"--type", "services", "--currency", "usd", "--discount", "80", "100"}, "4.948"},
        {{"--type", "works", "--currency", "eur", "--discount", "85.5", "1000"}, "25.43625"},
        {{"--separator", ",", "500"}, "5,9"},
        {{"--separator", ",", "--currency", "usd", "--rate", "830,00", "100"}, "8,54"},
        {{"-5"}, "-0.075"},
        {{"--", "-.5"}, "-0.0075"},
        {{"0.0001"}, "1.5E-6"},
        {{"--unit", "yuan", "1e305"}, "1E301"},
    };
    for (const auto& row : rows) {
        const Result run = RunCalculatorWith(row.arguments);
        EXPECT_EQ(run.status, 0) << row.arguments.back();
        EXPECT_EQ(run.out, row.fee + "\n") << row.arguments.back();
        // Standard error must be empty too: a bad discount still prints a fee and exits with 0, so
        // the first two checks would not notice its message.
        EXPECT_EQ(run.err, "") << row.arguments.back();
    }
}

// A German locale (decimal comma) compiled into a folder of the test's own,
// for LOCPATH; empty when localedef cannot make it.
std::string germanLocalePath()
{
    // The static runs localedef at the first call and keeps the answer, a failure included, for
    // later calls in this process.
    static const std::string path = [] {
        const std::string folder = TestFolder() + "locales";
        // The quotes keep a temporary folder with spaces in one piece. The folder must exist
        // before localedef writes into it, and the redirection keeps its warnings out of the test
        // log.
        const std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" +
            folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        // The shell returns 0 when both commands succeeded; anything else becomes the empty path
        // that callers test for.
        return std::system(command.c_str()) == 0 ? folder : std::string();
    }();
    return path;
}

TEST(Calculator, SeparatorFromTheLocale)
{
    const std::string locales = germanLocalePath();
    // A machine without the German locale sources skips the test instead of failing it, since
    // nothing about the calculator has been learnt there.
    if (locales.empty())
        GTEST_SKIP() << "localedef cannot make the de_DE.UTF-8 locale";
    // This map replaces the default kCLocale as a whole, while variables it does not name keep the
    // values of the test process. LC_ALL therefore has to be in it: a value set by the user would
    // otherwise override the other locale variables. Set to the empty string, as in a later run,
    // it counts as not set.
    const std::map<std::string, std::string> german {{"LOCPATH", locales},
                                                     {"LC_ALL", "de_DE.UTF-8"}};
    EXPECT_EQ(RunCalculatorWith({"500"}, "", german).out, "5,9\n");
    // The locale's comma governs input as well as output: 830,00 is read as 830, so 100 万 usd is
    // 830 万元 and the fee 1.5 + 4.4 + 2.64 = 8.54, shown with a comma.
    EXPECT_EQ(RunCalculatorWith({"--currency", "usd", "--rate", "830,00", "100"}, "", german).out,
              "8,54\n");
    // An explicit --separator wins over the locale.
    EXPECT_EQ(RunCalculatorWith({"--separator", ".", "500"}, "", german).out, "5.9\n");
    // LC_NUMERIC alone decides.
    EXPECT_EQ(
        RunCalculatorWith(
            {"500"}, "",
            {{"LOCPATH", locales}, {"LC_ALL", ""}, {"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}})
            .out,
        "5,9\n");
    // A locale the system does not have reads ".".
    EXPECT_EQ(RunCalculatorWith({"--unit", "yuan", "500.5"}, "",
                                {{"LOCPATH", locales}, {"LC_ALL", "xx_XX.UTF-8"}})
                  .out,
              "7.5075\n");
}

TEST(Calculator, MessagesAndExitStatuses)
{
    // A bad price or rate ends with 1 and no fee. A bad discount is only reported: the full fee,
    // 5.9, is still printed and the status stays 0. The price 1e305 in 万元 is 1e309 yuan, above the
    // largest double of about 1.8e308, and gives 2; the same digits in yuan still fit and give a
    // fee in the test of the aliases.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } rows[] = {
        {{"abc"}, 1, "", "您的输入有错，请核对！\n"},
        {{""}, 1, "", "您的输入有错，请核对！\n"},
        {{"--currency", "usd", "--rate", "8,30", "100"}, 1, "", "您输入的汇率有错，请核对！\n"},
        {{"--separator", ",", "--currency", "usd", "100"}, 1, "", "您输入的汇率有错，请核对！\n"},
        {{"--discount", "80%", "500"}, 0, "5.9\n", "折扣输入有错，请核对！\n"},
        {{"--discount", "", "500"}, 0, "5.9\n", "折扣输入有错，请核对！\n"},
        {{"1e305"}, 2, "", "Floating point overflow.\n"},
    };
    for (const auto& row : rows) {
        const Result run = RunCalculatorWith(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.arguments.back();
        EXPECT_EQ(run.out, row.out) << row.arguments.back();
        EXPECT_EQ(run.err, row.err) << row.arguments.back();
    }
}

// The scenarios that every front end runs: a choice as the window labels it,
// a rate or discount as typed, the user's separator.
TEST(Calculator, EveryScenarioOfTheTable)
{
    for (const Scenario& s : ReadScenarios(ZHONGBIAOFEI_SCENARIOS)) {
        // ScenarioArguments turns the row into command-line options, so this test needs no change
        // when rows are added to the table.
        const Result run = RunCalculatorWith(ScenarioArguments(s));
        const std::string where = "tests/scenarios.tsv line " + std::to_string(s.line);
        // An empty field stands for an empty stream, not for an empty line, so the line end is
        // added only to text that is there. A row may have both a fee and a message, as a bad
        // discount does; the two streams are therefore checked separately.
        EXPECT_EQ(run.out, s.fee.empty() ? "" : s.fee + "\n") << where;
        EXPECT_EQ(run.err, s.message.empty() ? "" : s.message + "\n") << where;
    }
}

TEST(Calculator, UsageErrors)
{
    // The rows cover no price, two prices, an unknown option, values outside the choices, a
    // separator of two characters, a missing value, a value for an option that takes none, and a
    // price given along with --csv.
    const std::vector<std::string> rows[] = {
        {},
        {"500", "600"},
        {"--bogus", "500"},
        {"--type", "food", "500"},
        {"--unit", "jiao", "500"},
        {"--currency", "gbp", "500"},
        {"--separator", "ab", "500"},
        {"--type"},
        {"--explain=yes", "500"},
        {"--csv", "lots.csv", "500"},
    };
    // One line that says what is wrong, and the hint.
    const std::string hint = "Try 'zhongbiaofei-calc --help' for more information.\n";
    for (const auto& arguments : rows) {
        const Result run = RunCalculatorWith(arguments);
        // 64 is EX_USAGE of sysexits.h. It keeps a wrong command line apart from a wrong price,
        // which ends with 1.
        EXPECT_EQ(run.status, 64) << ::testing::PrintToString(arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("zhongbiaofei-calc: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(hint)) << run.err;
        // Two line ends mean exactly the message and the hint; a message that broke over two lines
        // would fail here.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
    const Result help = RunCalculatorWith({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: zhongbiaofei-calc"), std::string::npos);
    // Its figures are the program's own, every placeholder filled.
    EXPECT_NE(help.out.find("longer than " + std::to_string(kRecordLimit) + " bytes"),
              std::string::npos);
    // Placeholders are marked with '@', so the help text cannot contain that character for any
    // other purpose without failing this check.
    EXPECT_EQ(help.out.find('@'), std::string::npos);
    // The rate presets it names are the window's, each with its own currency.
    const std::string usd(kRatePresets[1]), eur(kRatePresets[2]);
    // UsageText is called in this process rather than through the executable, so both languages
    // are checked without setting up a locale. The presets come from kRatePresets, and a changed
    // rate needs no edit here.
    EXPECT_NE(UsageText(Language::English)
                  .find("(the window's preset: " + usd + " for usd, " + eur + " for eur)"),
              std::string::npos);
    EXPECT_NE(
        UsageText(Language::Chinese).find("（窗口的预设：usd 为 " + usd + "，eur 为 " + eur + "）"),
        std::string::npos);
}

// An option is known by its name before any value is taken.
TEST(Calculator, UnknownOptionsAndOptionsWithoutValues)
{
    // The unknown option is reported as unknown even where it stands last or carries a value, and
    // its name is printed without "=1". An option that exists gets the more exact message about
    // its value.
    const struct
    {
        std::vector<std::string> arguments;
        std::string firstLine;
    } rows[] = {
        {{"--bogus"}, "zhongbiaofei-calc: unknown option --bogus"},
        {{"--bogus", "500"}, "zhongbiaofei-calc: unknown option --bogus"},
        {{"--bogus=1", "500"}, "zhongbiaofei-calc: unknown option --bogus"},
        {{"--version=1"}, "zhongbiaofei-calc: --version takes no value"},
        {{"500", "--rate"}, "zhongbiaofei-calc: --rate needs a value"},
    };
    for (const auto& row : rows) {
        const Result run = RunCalculatorWith(row.arguments);
        EXPECT_EQ(run.status, 64) << ::testing::PrintToString(row.arguments);
        // Without a line end, find returns npos and substr takes the whole text, so an empty
        // standard error compares as an empty line instead of throwing.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.firstLine);
    }
}

// As GNU tools have them: -h, any unambiguous prefix of a long option, and
// "--" before a price that looks like an option.
TEST(Calculator, ShortHelpPrefixesAndTheEndOfOptions)
{
    // Fetched before the table because three rows copy it as their expected output.
    const std::string help = RunCalculatorWith({"--help"}).out;
    // After "--", "-h" is read as a price and refused with 1, not with the usage status 64. A
    // minus followed by a number is a price even without "--": -1e3 × 1.5% = -15. A prefix has to
    // fit one option: --cur does, while --c also fits --csv, --column and --capitals. A new long
    // option can make a prefix used here ambiguous, and the lists in the messages follow the
    // options that exist.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string firstErrorLine;
    } rows[] = {
        {{"-h"}, 0, help, ""},
        {{"500", "-h"}, 0, help, ""},
        {{"--he"}, 0, help, ""},
        {{"--", "-h"}, 1, "", "您的输入有错，请核对！"},
        {{"-5"}, 0, "-0.075\n", ""},
        {{"-1e3"}, 0, "-15\n", ""},
        {{"--cur", "usd", "100"}, 0, "8.54\n", ""},
        {{"--cur=usd", "100"}, 0, "8.54\n", ""},
        {{"--t", "works", "--u", "yuan", "500"}, 0, "5\n", ""},
        {{"--explain", "--unit", "yuan", "--type", "works", "100"},
         0,
         RunCalculatorWith({"--expl", "--un", "yuan", "--ty", "works", "100"}).out,
         ""},
        {{"--e", "500"},
         64,
         "",
         "zhongbiaofei-calc: option --e is ambiguous: --encoding, --explain"},
        {{"--c=x", "500"},
         64,
         "",
         "zhongbiaofei-calc: option --c is ambiguous: --currency, --csv, --column, --capitals"},
        {{"--expl=1", "500"}, 64, "", "zhongbiaofei-calc: --explain takes no value"},
        {{"--explainx", "500"}, 64, "", "zhongbiaofei-calc: unknown option --explainx"},
    };
    for (const auto& row : rows) {
        const Result run = RunCalculatorWith(row.arguments);
        EXPECT_EQ(run.status, row.status) << ::testing::PrintToString(row.arguments);
        EXPECT_EQ(run.out, row.out) << ::testing::PrintToString(row.arguments);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.firstErrorLine);
    }
}

// --version names the program and the version the Debian package is made at.
TEST(Calculator, VersionOfTheProject)
{
    // The path starts from the source folder compiled into the test, so the working directory of
    // the run does not matter.
    std::ifstream changelog(std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/debian/changelog");
    std::string firstLine;
    ASSERT_TRUE(std::getline(changelog, firstLine));
    const std::size_t open = firstLine.find('('), close = firstLine.find(')');
    // A missing '(' gives npos, the largest size_t, and stops the test here before it is used as a
    // position.
    ASSERT_LT(open, close) << firstLine;
    // For a line such as "name (1.0) x", open is 5 and close is 9, so 9 - 5 - 1 = 3 characters are
    // taken: "1.0".
    const std::string packageVersion = firstLine.substr(open + 1, close - open - 1);

    const Result run = RunCalculatorWith({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "zhongbiaofei-calc " + packageVersion + "\n");
    EXPECT_EQ(run.err, "");
    // Before a price or after one, it prints the same and calculates nothing.
    EXPECT_EQ(RunCalculatorWith({"500", "--version"}).out, run.out);
}

// The numbers after the label of the lines of --explain, as the C library reads them.
std::vector<double> numbersAfter(const std::string& text, const std::string& label)
{
    // Numbers of all matching lines go into one flat list in the order of the text; the caller has
    // to know how many each line holds.
    std::vector<double> numbers;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t labelAt = line.find(label);
        if (labelAt == std::string::npos)
            continue;
        // Cutting at the colon drops figures that belong to the label: "100万元以下部分：1000000 元 × 1.5%
        // = 15000 元" yields 1000000, 1.5 and 15000, without the leading 100. A line with the label
        // but no colon after it makes substr throw, which fails the test.
        line = line.substr(line.find("：", labelAt)); // the numbers follow the label
        // The exponent is optional and written with a capital E, as the calculator prints it in
        // 1.5E-6. The static compiles the expression once for all calls.
        static const std::regex number(R"(-?[0-9.]+(E-?[0-9]+)?)");
        // The iterator points into the line, so the line must not be changed until the loop is
        // done.
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
             it != std::sregex_iterator(); ++it)
            numbers.push_back(std::strtod(it->str().c_str(), nullptr));
    }
    return numbers;
}

TEST(Calculator, ExplainedPartsAddUpToTheFee)
{
    // In yuan: inside every bracket, on each bound, and just above it.
    const char* const amounts[] = {
        "500000",     "1000000",    "1000001",      "3000000",  "5000000",   "7000000",
        "10000000",   "30000000",   "50000000",     "80000000", "100000000", "500000000",
        "1000000000", "2000000000", "123456789.25", "0",        "-5"};
    for (const char* type : {"goods", "services", "works"}) {
        for (const char* amount : amounts) {
            // With the price in yuan the final fee is in yuan as well, so it can be compared with
            // the tiered total without converting.
            const Result run =
                RunCalculatorWith({"--explain", "--unit", "yuan", "--type", type, amount});
            ASSERT_EQ(run.status, 0) << amount;
            // Each bracket line: part of the amount, rate in percent, part of the fee.
            const std::vector<double> parts = numbersAfter(run.out, "部分");
            // The loop below reads three numbers at a time, so a remainder would send it past the
            // end. An empty list passes here, but the sum of the amounts then fails for each price
            // other than 0.
            ASSERT_EQ(parts.size() % 3, 0u) << run.out;
            double amountSum = 0, feeSum = 0;
            for (std::size_t i = 0; i < parts.size(); i += 3) {
                amountSum += parts[i];
                feeSum += parts[i + 2];
                // The tolerance is relative for large fees; the small fixed part keeps it above
                // zero when the fee is 0. The rate is in percent, hence the division by 100.
                EXPECT_NEAR(parts[i] * parts[i + 1] / 100, parts[i + 2],
                            1e-9 * std::fabs(parts[i + 2]) + 1e-12)
                    << run.out;
            }
            // With no total line the list is empty, and at(0) throws and fails the test instead of
            // reading outside it.
            const double total = numbersAfter(run.out, "合计").at(0);
            EXPECT_NEAR(amountSum, std::strtod(amount, nullptr), 1e-6) << run.out;
            EXPECT_NEAR(feeSum, total, 1e-9 * std::fabs(total) + 1e-12) << run.out;
            // The fee shown is the plain run's, and the tiered total is its fee in yuan.
            const Result plain = RunCalculatorWith({"--unit", "yuan", "--type", type, amount});
            // The plain run's output loses its line end before it is placed between the label and
            // the unit.
            EXPECT_NE(
                run.out.find("应收服务费：" + plain.out.substr(0, plain.out.size() - 1) + " 元"),
                std::string::npos)
                << run.out;
            EXPECT_EQ(numbersAfter(run.out, "应收服务费").at(0), total);
        }
    }
}

TEST(Calculator, ExplainsCurrencyUnitAndDiscount)
{
    // 100 万 usd at 830 per 100 is 8300000 yuan. The brackets give 15000 + 44000 + 26400 = 85400
    // yuan, or 8.54 万元; 80% of that is 6.832 万元, and the capitals spell out the same 68320 yuan.
    const Result run =
        RunCalculatorWith({"--explain", "--currency", "usd", "--discount", "80", "100"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "服务类型：货物招标\n"
              "中标价：100 万元（美元，汇率：每100美元兑换人民币 830.00 元）\n"
              "计费金额：8300000 元\n"
              "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
              "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
              "  500万元至1000万元部分：3300000 元 × 0.8% = 26400 元\n"
              "合计：85400 元\n"
              "折合：8.54 万元\n"
              "优惠：按 80% 收取，6.832 万元\n"
              "应收服务费：6.832 万元\n"
              "大写：人民币陆万捌仟叁佰贰拾元整\n");
}

TEST(Calculator, CsvWithGoodAndBadRows)
{
    // The input ends its lines with CR LF and the output with LF. Lot 8 has an unquoted 8,30,
    // which splits into two cells and makes 8 fields. Quoted cells keep their commas, quotes and
    // line breaks and are written back quoted. "1,000" is read as 1000, giving 5.9 + 500 × 0.8% =
    // 9.9. The 80% refused on the command line is accepted in a cell: 3.8 × 80% = 3.04.
    const std::string csv = "\xEF\xBB\xBF"
                            "lot,price,type,unit,currency,rate,discount\r\n"
                            "\"North, lot 1\",500,,,,,\r\n"
                            "2,100,服务招标,,usd,,80\r\n"
                            "3,abc,,,,,\r\n"
                            "4,500,works,,,,80%\r\n"
                            "\"5 \"\"quoted\"\"\",1e305,,,,,\r\n"
                            "6,500,food,,,,\r\n"
                            "7,\"1,000\",,,,,\r\n"
                            "8,100,,,eur,8,30,\r\n"
                            "9,500,,yuan,,,\r\n"
                            "10,\"multi\nline\",,,,,\r\n";
    const Result run = RunCalculatorWith({"--csv", WriteTestFile("lots.csv", csv)});
    // The byte-order mark of UTF-8 is written back, for spreadsheets.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBF"
              "lot,price,type,unit,currency,rate,discount,fee,message\n"
              "\"North, lot 1\",500,,,,,,5.9,\n"
              "2,100,服务招标,,usd,,80,4.948,\n"
              "3,abc,,,,,,,您的输入有错，请核对！\n"
              "4,500,works,,,,80%,3.04,\n" // a percentage as a spreadsheet saves it
              "\"5 \"\"quoted\"\"\",1e305,,,,,,,Floating point overflow.\n"
              "6,500,food,,,,,,type 'food' is none of the choices\n"
              "7,\"1,000\",,,,,,9.9,\n" // a cell as a spreadsheet writes it
              "9,500,,yuan,,,,7.5,\n"
              "10,\"multi\nline\",,,,,,,您的输入有错，请核对！\n");
    // Line 9 has one field too many: named, skipped, and the status says so.
    EXPECT_EQ(run.err, "zhongbiaofei-calc: line 9: 8 fields where the header has 7\n");
    // The skipped line's 65 outranks the 2 of the overflowing row and the 1 of the refused prices.
    EXPECT_EQ(run.status, 65);
}

TEST(Calculator, CsvDefaultsFromTheOptionsAndStandardInput)
{
    // The options fill in what a row leaves out, and a row's own cell wins. The first row is
    // works, 3.8 × 50% = 1.9; the second names goods, 5.9 × 50% = 2.95. "-" reads the CSV from
    // standard input.
    const Result run = RunCalculatorWith({"--csv", "-", "--type", "works", "--discount", "50"},
                                         "price,type\n500,\n500,goods\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "price,type,fee,message\n500,,1.9,\n500,goods,2.95,\n");
    EXPECT_EQ(run.err, "");
}

// --capitals: the fee shown, in yuan, in capitals; the column empty without
// a fee or capitals; written in the output's encoding.
TEST(Calculator, CsvWithCapitals)
{
    // Capitals are always in yuan, whatever the unit of the fee: 5.9 万元 becomes 59000 yuan. They
    // stop at the 分, so 100001.5 × 1.5% = 1500.0225 is spelled as 1500.02, and 0.00225 as zero. A
    // negative fee leaves the cell empty without a message. The output keeps the input's tabs, so
    // a decimal comma needs no quotes there.
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string in;
        std::string out;
    } rows[] = {
        {"a fee in 万元, a message, a discount, a fee shown to the 厘, none below zero",
         {"--csv", "-", "--capitals"},
         "lot,price,unit,discount\n1,500,,\n2,abc,,\n3,500,,80\n4,100001.5,yuan,\n5,-5,yuan,\n",
         "lot,price,unit,discount,fee,capitals,message\n"
         "1,500,,,5.9,人民币伍万玖仟元整,\n"
         "2,abc,,,,,您的输入有错，请核对！\n"
         "3,500,,80,4.72,人民币肆万柒仟贰佰元整,\n"
         "4,100001.5,yuan,,1500.0225,人民币壹仟伍佰元零贰分,\n"
         "5,-5,yuan,,-0.075,,\n"},
        {"tabs and the user's separator",
         {"--csv", "-", "--capitals", "--separator", ","},
         "price\tunit\n0,15\tyuan\n",
         "price\tunit\tfee\tcapitals\tmessage\n0,15\tyuan\t0,00225\t人民币零元整\t\n"},
        {"GB18030 in, GB18030 out",
         {"--csv", "-", "--capitals", "--encoding", "gb18030"},
         "price\n500\n",
         "price,fee,capitals,message\n500,5.9,"
         "\xC8\xCB\xC3\xF1\xB1\xD2\xCE\xE9\xCD\xF2\xBE\xC1\xC7\xAA\xD4\xAA\xD5\xFB,\n"},
    };
    for (const auto& row : rows) {
        const Result run = RunCalculatorWith(row.arguments, row.in);
        EXPECT_EQ(run.out, row.out) << row.name;
        EXPECT_EQ(run.err, "") << row.name;
    }
}

TEST(Calculator, MalformedCsvLinesAreNamed)
{
    // A bad line does not stop the batch: 700 after two of them still gets 1.5 + 4.4 + 1.6 = 7.5.
    // The quote left open runs to the end of the input and is named by the line it began on, 6.
    const Result run =
        RunCalculatorWith({"--csv", "-"}, "price\n500\n5\"00\n\"600\"x\n700\n\"800\n");
    EXPECT_EQ(run.out, "price,fee,message\n500,5.9,\n700,7.5,\n");
    EXPECT_EQ(run.err,
              "zhongbiaofei-calc: line 3: a quote inside a field that is not quoted\n"
              "zhongbiaofei-calc: line 4: a character after the closing quote of a field\n"
              "zhongbiaofei-calc: line 6: a quoted field is not closed\n");
    EXPECT_EQ(run.status, 65);
}

TEST(Calculator, EmptyAndMissingFiles)
{
    // A file that can be read but has no content is bad data, 65; one that cannot be opened is 66,
    // as the last case shows.
    const Result empty = RunCalculatorWith({"--csv", WriteTestFile("empty.csv", "")});
    EXPECT_EQ(empty.status, 65);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "zhongbiaofei-calc: the CSV has no header line\n");

    const Result noPrice =
        RunCalculatorWith({"--csv", WriteTestFile("noprice.csv", "type\ngoods\n")});
    EXPECT_EQ(noPrice.status, 65);
    EXPECT_EQ(noPrice.err,
              "zhongbiaofei-calc: no header with a price column among the first 32 records; line 1 "
              "holds 'type'; --column price=NAME names the price column\n");

    // The folder belongs to this process alone, so the file cannot be left over from another run.
    const Result missing = RunCalculatorWith({"--csv", TestFolder() + "no-such-file.csv"});
    EXPECT_EQ(missing.status, 66);
    EXPECT_EQ(missing.out, "");
    // Only the program's own words are checked, because the reason after them is the system's
    // text.
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

// The table that --help, the manual pages and docs/cli.md say the statuses
// from: the overflow in the words of the window's report, and a batch's
// status the first of 74, 66, 65, 2, 1 that applies.
TEST(ExitStatuses, OverflowWordsAndTheOrderOfABatch)
{
    // Found by its code, so the order of the table is free to change.
    const auto overflow =
        std::find_if(std::begin(kExitStatuses), std::end(kExitStatuses),
                     [](const ExitStatus& s) { return s.code == kOverflowStatus; });
    // Must stop the test, since the next line dereferences the iterator.
    ASSERT_NE(overflow, std::end(kExitStatuses));
    EXPECT_EQ(overflow->meaning, "\"" + WithPeriod(EOverflow().what()) + "\"");

    const int order[] = {74, 66, 65, 2, 1, 0};
    // The list runs from worst to none, so the entry at the lower index has to win. Starting j at
    // i includes a status paired with itself, and calling with both argument orders shows that the
    // result does not depend on which row came first: 65 and 2 give 65 either way.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        for (std::size_t j = i; j < std::size(order); ++j) {
            EXPECT_EQ(WorseStatus(order[i], order[j]), order[i]) << order[i] << " " << order[j];
            EXPECT_EQ(WorseStatus(order[j], order[i]), order[i]) << order[j] << " " << order[i];
        }
    }
}

} // namespace
