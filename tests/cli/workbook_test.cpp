// Workbooks as LibreOffice saves an office's sheet (tests/cli/fixtures/
// make_workbooks.sh), given to the real program: read as their cells show,
// refused with what to do, and the answer written as a workbook that
// LibreOffice and openpyxl read back with the same fees.
#include "calculator_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kWorkbooks =
    std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/tests/cli/fixtures/workbooks/";
const std::map<std::string, std::string> kChinese {{"LC_ALL", "zh_CN.UTF-8"}};
const std::string kMark = "\xEF\xBB\xBF";

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a command prints, run by the shell.
std::string commandOutput(const std::string& command)
{
    const std::string output = TestFolder() + "command-output";
    EXPECT_EQ(std::system((command + " >'" + output + "'").c_str()), 0) << command;
    return fileText(output);
}

// The files of a folder, by name.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kOfficeAnswer = kMark +
    "2024年1月中标项目汇总表,,,,\n"
    "序号,项目名称,中标金额,服务类型,优惠折扣,应收服务费,提示\n"
    "1,办公楼改造,12345678.9元,工程,80%,58967.90092,\n"
    "2,计算机采购,860000元,货物,,12900,\n"
    ",,,,,,\n"
    "3,物业服务,300000.3元,服务,85.5%,3847.5038475,\n"
    "合计,,13505679.2元,,,75715.4047675,合计\n";

} // namespace

// The title merged over the header, 元 and percentage formats, a hidden row,
// a row the workbook leaves out and a formula's total: each cell as the
// office sees it, the total replaced by the sum of the fees.
TEST(Workbook, TheOfficesSheetAsItsCellsShow)
{
    const Result run = RunCalculatorWith({"--csv", kWorkbooks + "office.xlsx"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kOfficeAnswer);
    EXPECT_EQ(run.err, "");
    // The same lots, one at a time.
    EXPECT_EQ(
        RunCalculatorWith({"--type", "工程", "--unit", "元", "--discount", "80", "12345678.9"}).out,
        "58967.90092\n");
    EXPECT_EQ(
        RunCalculatorWith({"--type", "服务", "--unit", "元", "--discount", "85.5", "300000.3"}).out,
        "3847.5038475\n");
}

// The second sheet: a 万元 format, an error value and a boolean, which is no
// price; said in the user's language.
TEST(Workbook, ASheetByNameWithAnErrorValueAndABoolean)
{
    const Result run =
        RunCalculatorWith({"--csv", kWorkbooks + "office.xlsx", "--sheet", "二月"}, "", kChinese);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              kMark +
                  "中标价,服务类型,备注,应收服务费,提示\n"
                  "1234.5万元,货物,万元格式,11.0725,\n"
                  "#DIV/0!,货物,除以零,,单元格 A3 是错误值 #DIV/0!\n"
                  "TRUE,货物,逻辑值,,您的输入有错，请核对！\n");
    EXPECT_EQ(run.err, "");
}

TEST(Workbook, WorkbooksThatAreNotReadSayWhatToDo)
{
    const std::string truncated =
        WriteTestFile("truncated.xlsx", fileText(kWorkbooks + "office.xlsx").substr(0, 3000));
    const struct
    {
        std::string file;
        std::string english;
        std::string chinese;
    } cases[] = {
        {kWorkbooks + "office.xls", " is an Excel 97-2003 workbook: save it as .xlsx or CSV",
         "是 Excel 97-2003 工作簿：请另存为 .xlsx 或 CSV"},
        {kWorkbooks + "office.ods", " is an OpenDocument workbook: save it as .xlsx or CSV",
         "是 OpenDocument 工作簿：请另存为 .xlsx 或 CSV"},
        {truncated,
         " is not a whole .xlsx workbook: its zip directory cannot be read; open it in Excel, WPS "
         "or LibreOffice and save it again",
         "不是完好的 .xlsx 工作簿：其 zip 目录无法读取；请用 Excel、WPS 或 LibreOffice "
         "打开后重新保存"},
        {kWorkbooks + "bomb.xlsx",
         ": its part xl/worksheets/sheet1.xml unpacks to more than 1024 MiB, far more than a sheet "
         "of lots holds; it is not read",
         "：其中的 xl/worksheets/sheet1.xml 解压后超过 1024 MiB，远超一张项目表的大小，不予读取"},
    };
    for (const auto& c : cases) {
        const Result english = RunCalculatorWith({"--csv", c.file});
        EXPECT_EQ(english.status, 65) << c.file;
        EXPECT_EQ(english.out, "") << c.file;
        EXPECT_EQ(english.err, "zhongbiaofei-calc: " + c.file + c.english + "\n");
        const Result chinese = RunCalculatorWith({"--csv", c.file}, "", kChinese);
        EXPECT_EQ(chinese.err, "zhongbiaofei-calc: " + c.file + c.chinese + "\n");
    }
    // A workbook is read at offsets: from a pipe, it is refused.
    const Result piped = RunCalculatorWith({"--csv", "-"}, fileText(kWorkbooks + "office.xlsx"));
    EXPECT_EQ(piped.status, 65);
    EXPECT_EQ(piped.err,
              "zhongbiaofei-calc: standard input is a workbook, which is read from a "
              "file, not from a pipe: give the file's name\n");
}

// A sheet damaged past its first rows: the rows before are answered, then
// the damage said, and a file named by --output is not replaced.
TEST(Workbook, ASheetDamagedHalfwayStopsThere)
{
    // Its XML cut short; a number cell that holds no number, in the first lot.
    const struct
    {
        std::string file;
        std::size_t rowsAnswered;
    } cases[] = {{kWorkbooks + "not_xml.xlsx", 0}, {kWorkbooks + "bad_number.xlsx", 2}};
    for (const auto& c : cases) {
        const Result run = RunCalculatorWith({"--csv", c.file});
        EXPECT_EQ(run.status, 65) << c.file;
        EXPECT_EQ(run.err,
                  "zhongbiaofei-calc: " + c.file +
                      " is not a whole .xlsx workbook: its part xl/worksheets/sheet1.xml cannot be "
                      "read; open it in Excel, WPS or LibreOffice and save it again\n");
        // The rows before the damage are answered, and nothing after it.
        EXPECT_TRUE(kOfficeAnswer.starts_with(run.out)) << run.out;
        if (c.rowsAnswered > 0) {
            EXPECT_EQ(std::size_t(std::count(run.out.begin(), run.out.end(), '\n')), c.rowsAnswered)
                << run.out;
        }

        const std::string folder = TestFolder() + "damaged/";
        std::filesystem::create_directory(folder);
        std::ofstream(folder + "answer.csv") << "the office's last answer\n";
        const Result toFile =
            RunCalculatorWith({"--csv", c.file, "--output", folder + "answer.csv"});
        EXPECT_EQ(toFile.status, 65);
        EXPECT_EQ(fileText(folder + "answer.csv"), "the office's last answer\n");
        EXPECT_EQ(filesIn(folder), std::vector<std::string> {"answer.csv"});
    }
}

TEST(Workbook, OptionsOfAWorkbookAskedWrong)
{
    const std::string office = kWorkbooks + "office.xlsx";
    const std::string sheet = WriteTestFile("lots.csv", "中标价\n500\n");
    const std::string hint = "Try 'zhongbiaofei-calc --help' for more information.\n";
    const struct
    {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--csv", office, "--sheet", "三月"},
         "--sheet 三月: the workbook has no such sheet; its sheets are 一月, 二月"},
        {{"--csv", sheet, "--sheet", "一月"},
         "--sheet 一月: " + sheet + " is a CSV, which has no sheets"},
        {{"--sheet", "一月", "500"}, "--sheet is for a --csv workbook"},
        {{"--output", "answer.csv", "500"}, "--output is for the answer of a --csv file"},
        {{"--csv", sheet, "--output", sheet},
         "--output " + sheet +
             " is the --csv file itself: the answer goes to another file, so that the sheet stays "
             "as it is"},
    };
    for (const auto& c : cases) {
        const Result run = RunCalculatorWith(c.arguments);
        EXPECT_EQ(run.status, 64) << c.error;
        EXPECT_EQ(run.out, "") << c.error;
        EXPECT_EQ(run.err, "zhongbiaofei-calc: " + c.error + "\n" + hint);
    }
    EXPECT_EQ(fileText(sheet), "中标价\n500\n");
}

// The answer as a workbook: the sheet's cells with their kinds and formats,
// the fee a number shown as the window shows it. openpyxl reads what each
// cell holds; LibreOffice shows it, the fees the same text as the CSV's.
TEST(Workbook, TheAnswerAsAWorkbookReadsBack)
{
    const std::string folder = TestFolder() + "answer/";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "office.xlsx") << "an older answer";
    const Result run = RunCalculatorWith(
        {"--csv", kWorkbooks + "office.xlsx", "--output", folder + "office.xlsx"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(filesIn(folder), std::vector<std::string> {"office.xlsx"});

    const std::string cells =
        commandOutput("/usr/bin/python3 -c \"import openpyxl, sys\n"
                      "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                      "print(sheet.title)\n"
                      "for row in sheet.iter_rows():\n"
                      "    print(' | '.join(f'{c.coordinate}={c.value!r}:{c.number_format}' for c "
                      "in row if c.value is not None))\" '" +
                      folder + "office.xlsx'");
    EXPECT_EQ(
        cells,
        "一月\n" // the sheet's own name
        "A1='2024年1月中标项目汇总表':General\n"
        "A2='序号':General | B2='项目名称':General | C2='中标金额':General | D2='服务类型':General "
        "| "
        "E2='优惠折扣':General | F2='应收服务费':General | G2='提示':General\n"
        "A3=1:General | B3='办公楼改造':General | C3=12345678.9:#,##0.00\\元 | D3='工程':General | "
        "E3=0.8:0% | F3=58967.90092:0.00000\n"
        "A4=2:General | B4='计算机采购':General | C4=860000:#,##0.00\\元 | D4='货物':General | "
        "F4=12900:0\n"
        "\n"
        "A6=3:General | B6='物业服务':General | C6=300000.3:#,##0.00\\元 | D6='服务':General | "
        "E6=0.855:0.0% | F6=3847.5038475:0.0000000\n"
        "A7='合计':General | C7=13505679.2:#,##0.00\\元 | F7=75715.4047675:0.0000000 | "
        "G7='合计':General\n");

    const std::string shown = commandOutput(
        "cd '" + folder + "' && soffice --headless -env:UserInstallation=file://" + folder +
        "profile --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' "
        "--outdir shown office.xlsx >/dev/null 2>&1 && cat shown/office.csv");
    EXPECT_EQ(shown,
              "2024年1月中标项目汇总表,,,,,,\n"
              "序号,项目名称,中标金额,服务类型,优惠折扣,应收服务费,提示\n"
              "1,办公楼改造,\"12,345,678.90元\",工程,80%,58967.90092,\n"
              "2,计算机采购,\"860,000.00元\",货物,,12900,\n"
              ",,,,,,\n"
              "3,物业服务,\"300,000.30元\",服务,85.5%,3847.5038475,\n"
              "合计,,\"13,505,679.20元\",,,75715.4047675,合计\n");
}

// A CSV's cells stay text in the answer's workbook: a code of digits keeps
// its zeros.
TEST(Workbook, ACsvAnsweredAsAWorkbookKeepsItsText)
{
    const std::string sheet = WriteTestFile("codes.csv", "项目编号,中标价\n0012,500\n");
    const std::string answer = TestFolder() + "codes.xlsx";
    const Result run = RunCalculatorWith({"--csv", sheet, "--output", answer});
    EXPECT_EQ(run.status, 0);
    const std::string cells =
        commandOutput("/usr/bin/python3 -c \"import openpyxl, sys\n"
                      "for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():\n"
                      "    print([c.value for c in row])\" '" +
                      answer + "'");
    EXPECT_EQ(cells, "['项目编号', '中标价', '应收服务费', '提示']\n['0012', '500', 5.9, None]\n");
}

// A cell longer than Excel holds cannot go into the answer's workbook: the
// write fails as a write does, and no file is left.
TEST(Workbook, ACellExcelCannotHoldFailsTheWrite)
{
    const std::string sheet =
        WriteTestFile("long-note.csv", "中标价,备注\n500," + std::string(40000, 'x') + "\n");
    const std::string folder = TestFolder() + "long-note/";
    std::filesystem::create_directory(folder);
    const Result run = RunCalculatorWith({"--csv", sheet, "--output", folder + "answer.xlsx"});
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "zhongbiaofei-calc: cannot write " + folder +
                  "answer.xlsx: a text cannot be written in row 2 (String exceeds Excel's limit of "
                  "32,767 characters.); the file is left as it was\n");
    EXPECT_TRUE(filesIn(folder).empty());
}
