// A list of lots as a Chinese office saves it from its spreadsheet: Chinese
// column names with the price's unit in brackets, cells as the sheet writes
// them, GBK and CR LF; and the program's own messages in the user's language.
#include "lots/column_names.h"
#include "lots/gb18030.h"
#include "tests/cli/calculator_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

const std::string kSheet =
    std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/tests/cli/fixtures/chinese_office_lots.csv";

std::string utf8Of(const std::string& gbk)
{
    std::string utf8;
    EXPECT_TRUE(Gb18030ToUtf8(gbk, utf8));
    return utf8;
}

std::string gbkOf(const std::string& utf8)
{
    std::string gbk;
    AppendGb18030(utf8, gbk);
    return gbk;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ChineseSheet, AnsweredWholeInGbkWithChineseColumns)
{
    const Result run = RunCalculatorWith({"--csv", kSheet, "--capitals"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    // In GBK, as it came, and every fee in 万元 as the header says; a price
    // that says 元 under it is no lot of 2000 万元.
    EXPECT_EQ(run.out,
              gbkOf("序号,项目名称,中标金额（万元）,招标类型,优惠折扣,应收服务费,大写,提示\n"
                    "1,东区道路,\"1,234.50\",工程招标,,7.37075,人民币柒万叁仟柒佰零柒元伍角整,\n"
                    "2,办公家具,￥500,货物招标,80,4.72,人民币肆万柒仟贰佰元整,\n"
                    "3,物业服务,\"2,000 元\",服务招标,,,,\"price '2,000 元' is in yuan, but the "
                    "price column '中标金额（万元）' is in wan\"\n"));
}

// The same rows under a price column in 元 give the fees of --unit yuan,
// whatever --unit would otherwise default to.
TEST(ChineseSheet, APriceColumnInYuanIsReadInYuan)
{
    std::string sheet = utf8Of(readFile(kSheet));
    const std::string wan = "中标金额（万元）";
    sheet.replace(sheet.find(wan), wan.size(), "中标价（元）");
    const Result run = RunCalculatorWith({"--csv", "-"}, sheet);
    EXPECT_EQ(run.status, 0) << run.err;
    const struct
    {
        const char* price;
        const char* type;
        std::vector<std::string> discount;
    } lots[] = {
        {"1234.50", "works", {}}, {"500", "goods", {"--discount", "80"}}, {"2000", "services", {}}};
    std::istringstream rows(run.out);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "序号,项目名称,中标价（元）,招标类型,优惠折扣,应收服务费,提示");
    for (const auto& lot : lots) {
        std::vector<std::string> arguments {"--unit", "yuan", "--type", lot.type, lot.price};
        arguments.insert(arguments.end(), lot.discount.begin(), lot.discount.end());
        const std::string fee = RunCalculatorWith(arguments).out;
        ASSERT_TRUE(std::getline(rows, row));
        EXPECT_TRUE(row.ends_with("," + fee.substr(0, fee.size() - 1) + ",")) << row;
    }
}

TEST(ChineseSheet, AUnitThatDisagreesWithTheHeader)
{
    // A row's own unit cell: its row has a message and no fee.
    const Result row =
        RunCalculatorWith({"--csv", "-"}, "lot,price (yuan),unit\n1,500,\n2,500,wan\n3,500,元\n");
    EXPECT_EQ(row.out,
              "lot,price (yuan),unit,fee,message\n"
              "1,500,,7.5,\n"
              "2,500,wan,,\"unit 'wan' is not yuan, the unit of the price column "
              "'price (yuan)'\"\n"
              "3,500,元,7.5,\n");
    EXPECT_EQ(row.status, 1);
    // --unit naming the other unit: a usage error naming both, nothing written.
    const Result option = RunCalculatorWith({"--csv", kSheet, "--unit", "yuan"});
    EXPECT_EQ(option.status, 64);
    EXPECT_EQ(option.out, "");
    EXPECT_EQ(option.err,
              "zhongbiaofei-calc: the price column '中标金额（万元）' is in wan, but --unit is "
              "yuan\nTry 'zhongbiaofei-calc --help' for more information.\n");
    // Agreeing with it is no conflict (the row of "2,000 元" has its message).
    EXPECT_EQ(RunCalculatorWith({"--csv", kSheet, "--unit", "万元"}).err, "");
}

TEST(ChineseSheet, ColumnNamesAsOfficesWriteThem)
{
    const struct
    {
        const char* header;
        const char* answer;
    } cases[] = {
        {"Price", "Price,fee,message\n500,5.9,\n"},
        {" price ", " price ,fee,message\n500,5.9,\n"},
        {"中 标 价", "中 标 价,应收服务费,提示\n500,5.9,\n"},
        {"中标价格\t服务类型", "中标价格\t服务类型\t应收服务费\t提示\n500\t\t5.9\t\n"},
        {"PRICE (Wan)", "PRICE (Wan),fee,message\n500,5.9,\n"},
    };
    for (const auto& c : cases) {
        const std::string in = std::string(c.header) +
            (std::string(c.header).find('\t') != std::string::npos ? "\n500\t\n" : "\n500\n");
        const Result run = RunCalculatorWith({"--csv", "-"}, in);
        EXPECT_EQ(run.out, c.answer) << c.header;
        EXPECT_EQ(run.err, "") << c.header;
    }
    // Bracketed text that is no unit, or a unit on another column: no price column.
    const struct
    {
        const char* header;
        const char* cells;
    } noPrice[] = {{"中标价（美元）", "'中标价（美元）'"},
                   {"price [yuan]", "'price [yuan]'"},
                   {"rate (yuan),x", "'rate (yuan)', 'x'"}};
    for (const auto& c : noPrice) {
        const Result run = RunCalculatorWith({"--csv", "-"}, std::string(c.header) + "\n500\n");
        EXPECT_EQ(run.status, 65) << c.header;
        EXPECT_EQ(run.err,
                  "zhongbiaofei-calc: no header with a price column among the first 32 "
                  "records; line 1 holds " +
                      std::string(c.cells) + "; --column price=NAME names the price column\n")
            << c.header;
    }
}

// The system's part of a message in the user's language and script: under a
// Chinese locale, compiled into the test's own folder.
TEST(ChineseSheet, TheSystemsTextInChinese)
{
    const std::string folder = TestFolder() + "locales";
    const std::string command = "mkdir -p '" + folder + "' && localedef -i zh_CN -f UTF-8 '" +
        folder + "/zh_CN.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot make the zh_CN.UTF-8 locale";
    // (The C library's own allocations in setlocale, which the leak check
    // of the sanitizer build suppresses, are not counted on standard error.)
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    const std::string quietLeaks =
        std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0";
    for (auto environment : std::vector<std::map<std::string, std::string>> {
             {{"LOCPATH", folder}, {"LC_ALL", "zh_CN.UTF-8"}},
             // The messages' locale alone, under the character type of C.
             {{"LOCPATH", folder},
              {"LC_ALL", ""},
              {"LANG", "C"},
              {"LC_MESSAGES", "zh_CN.UTF-8"}}}) {
        environment["LSAN_OPTIONS"] = quietLeaks;
        const Result run = RunCalculatorWith({"--csv", "/nonexistent/台账.csv"}, "", environment);
        EXPECT_EQ(run.status, 66);
        EXPECT_EQ(run.err,
                  "zhongbiaofei-calc: 无法读取 /nonexistent/台账.csv：没有那个文件或目录\n");
    }
}

// The examples of column_names.h.
TEST(ChineseSheet, HeaderExamplesOfColumnNames)
{
    const auto is = [](const char* name, CsvColumn column, bool chinese, std::optional<int> unit) {
        const std::optional<ColumnName> match = MatchColumnName(name);
        ASSERT_TRUE(match) << name;
        EXPECT_EQ(match->column, column) << name;
        EXPECT_EQ(match->chinese, chinese) << name;
        EXPECT_EQ(match->unitIndex, unit) << name;
    };
    is(" Price ", kPriceColumn, false, std::nullopt);
    is("中  标  价", kPriceColumn, true, std::nullopt);
    is("中标金额（万元）", kPriceColumn, true, 1);
    is("price (yuan)", kPriceColumn, false, 0);
    EXPECT_FALSE(MatchColumnName("中标价（美元）"));
}

// The program's own messages in the user's language, chosen as the help is.
TEST(ChineseSheet, MessagesInTheUsersLanguage)
{
    const std::map<std::string, std::string> english {{"LC_ALL", "C"}};
    const std::map<std::string, std::string> chinese {{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}};
    const std::map<std::string, std::string> chineseMessages {
        {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}};
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string in;
        std::map<std::string, std::string> environment;
        std::string start; // of standard error
    } cases[] = {
        {"a usage error",
         {"--bogus"},
         "",
         english,
         "zhongbiaofei-calc: unknown option --bogus\n"
         "Try 'zhongbiaofei-calc --help'"},
        {"a usage error",
         {"--bogus"},
         "",
         chinese,
         "zhongbiaofei-calc: 不认识的选项 --bogus\n"
         "请用“zhongbiaofei-calc --help”"},
        {"no price", {}, "", chineseMessages, "zhongbiaofei-calc: 没有价格\n"},
        {"a value not known",
         {"--type", "food", "5"},
         "",
         chinese,
         "zhongbiaofei-calc: 服务类型“food”不是可选的值\n"},
        {"a line of the CSV",
         {"--csv", "-"},
         "price\n5\"0\n",
         english,
         "zhongbiaofei-calc: line 2: a quote inside a field that is not quoted\n"},
        {"a line of the CSV",
         {"--csv", "-"},
         "price\n5\"0\n",
         chinese,
         "zhongbiaofei-calc: 第 2 行：没有引号的字段中有引号\n"},
        {"no price column",
         {"--csv", "-"},
         "lot\n1\n",
         chinese,
         "zhongbiaofei-calc: 前 32 条记录中没有含中标价（price）列的表头；第 1 行是“lot”；--column "
         "price=列名 可指定中标价列\n"},
        {"bytes not in the encoding",
         {"--csv", "-", "--encoding", "utf-8"},
         "price\n\xff\n",
         chinese,
         "zhongbiaofei-calc: 第 2 行：有不是 UTF-8 的字节"},
        {"a file that cannot be read",
         {"--csv", "/nonexistent/lots.csv"},
         "",
         chinese,
         "zhongbiaofei-calc: 无法读取 /nonexistent/lots.csv："},
        {"the header's unit against --unit",
         {"--csv", kSheet, "--unit", "yuan"},
         "",
         chinese,
         "zhongbiaofei-calc: 中标价列“中标金额（万元）”以万元计，而 --unit 是 yuan\n"},
    };
    for (const auto& c : cases) {
        const Result run = RunCalculatorWith(c.arguments, c.in, c.environment);
        EXPECT_TRUE(run.err.starts_with(c.start)) << c.name << ": " << run.err;
    }
}

} // namespace
