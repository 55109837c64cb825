// The paste rule of the windows on the table that every window pastes, and
// the examples of its header.
#include "common/pasted_cell.h"
#include "tests/pasted_cells.h"

#include <gtest/gtest.h>

namespace {

TEST(PastedText, EveryRowOfTheTable)
{
    for (const PastedCell& row : ReadPastedCells(ZHONGBIAOFEI_PASTED_CELLS))
        EXPECT_EQ(PastedText(row.pasted, row.separator), row.box)
            << "pasted_cells.tsv line " << row.line;
}

TEST(PastedText, TheHeadersExamples)
{
    EXPECT_EQ(PastedText("1,234,567.00\n", '.'), "1234567.00");
    EXPECT_EQ(PastedText("¥ 1,500.50", '.'), "1500.50");
    EXPECT_EQ(PastedText("500\t600", '.'), "500");
    EXPECT_EQ(PastedText("\n500", '.'), "500");
    EXPECT_EQ(PastedText("1.234.567,00", ','), "1234567,00");
    EXPECT_EQ(PastedText("1,2345", '.'), "1,2345");
    EXPECT_EQ(PastedText("abc\ndef", '.'), "abc");
}

} // namespace
