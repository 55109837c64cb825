// Every message of the command line compared whole, in both languages, from
// one table (tests/cli/messages.tsv), each from a run of the real program.
#include "tests/cli/calculator_process.h"
#include "tests/pasted_cells.h"
#include "tests/tsv_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(MessageTable, EveryMessageWholeInBothLanguages)
{
    const std::vector<TsvRow> rows =
        ReadTsvRows(std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/tests/cli/messages.tsv", 7);
    ASSERT_FALSE(rows.empty());
    for (const TsvRow& row : rows) {
        const std::vector<std::string>& f = row.fields;
        ASSERT_TRUE(f[1] == "en" || f[1] == "zh") << "messages.tsv line " << row.line;
        // The language is the messages locale's, installed or not.
        const std::map<std::string, std::string> locale {
            {"LC_ALL", f[1] == "zh" ? "zh_CN.UTF-8" : "C"}};
        const Result run = RunCalculatorWith(WordsOfCell(f[2]), UnescapedCell(f[3]), locale);
        const std::string where =
            "messages.tsv line " + std::to_string(row.line) + ": " + f[0] + " (" + f[1] + ")";
        EXPECT_EQ(run.status, std::stoi(f[4])) << where;
        EXPECT_EQ(run.out, UnescapedCell(f[5])) << where;
        EXPECT_EQ(run.err, UnescapedCell(f[6])) << where;
    }
}

// The help, whole, in both languages (tests/cli/fixtures/help.*.txt): a
// change of its wording shows here first.
TEST(MessageTable, TheHelpWholeInBothLanguages)
{
    for (const char* language : {"en", "zh"}) {
        const std::string path =
            std::string(ZHONGBIAOFEI_SOURCE_DIR) + "/tests/cli/fixtures/help." + language + ".txt";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::string expected((std::istreambuf_iterator<char>(file)), {});
        const std::map<std::string, std::string> locale {
            {"LC_ALL", std::string(language) == "zh" ? "zh_CN.UTF-8" : "C"}};
        const Result run = RunCalculatorWith({"--help"}, "", locale);
        EXPECT_EQ(run.status, 0) << language;
        EXPECT_EQ(run.out, expected) << language;
        EXPECT_EQ(run.err, "") << language;
    }
}

} // namespace
