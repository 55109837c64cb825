// Every sheet of the table of sheets as offices keep them (tests/cli/sheets.tsv),
// answered by the real program.
#include "lots/gb18030.h"
#include "tests/cli/calculator_process.h"
#include "tests/pasted_cells.h"
#include "tests/tsv_table.h"

#include <gtest/gtest.h>

namespace {

// A cell of "-" adds no options; the words of other cells follow --csv -, so the sheet itself
// comes through standard input.
std::vector<std::string> argumentsOf(const std::string& cell)
{
    std::vector<std::string> arguments {"--csv", "-"};
    if (cell == "-")
        return arguments;
    for (const std::string& word : WordsOfCell(cell))
        arguments.push_back(word);
    return arguments;
}

std::string inEncoding(const std::string& utf8, const std::string& encoding)
{
    if (encoding == "utf-8")
        return utf8;
    // This does not stop the test: another name is reported as a failure, and the text is still
    // converted to GB18030.
    EXPECT_EQ(encoding, "gbk");
    std::string gbk;
    AppendGb18030(utf8, gbk);
    return gbk;
}

TEST(SheetTable, EverySheetAnsweredAsTheOfficeMeansIt)
{
    const std::vector<TsvRow> rows =
        ReadTsvRows(std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/tests/cli/sheets.tsv", 7);
    // Without rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const TsvRow& row : rows) {
        const std::vector<std::string>& f = row.fields;
        const std::string& encoding = f[2];
        const Result run =
            RunCalculatorWith(argumentsOf(f[1]), inEncoding(UnescapedCell(f[3]), encoding));
        const std::string where = "sheets.tsv line " + std::to_string(row.line) + ": " + f[0];
        EXPECT_EQ(run.status, std::stoi(f[4])) << where;
        // The answer is expected in the sheet's own encoding, so the table's UTF-8 text is
        // converted first; the error text below is compared unconverted.
        EXPECT_EQ(run.out, inEncoding(UnescapedCell(f[5]), encoding)) << where;
        EXPECT_EQ(run.err, UnescapedCell(f[6])) << where;
    }
}

} // namespace
