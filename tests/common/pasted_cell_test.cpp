// The paste rule of the windows on the table that every window pastes, the
// cell rule of the batch, and the examples of their header.
#include "common/pasted_cell.h"
#include "tests/pasted_cells.h"

#include <gtest/gtest.h>

namespace {

constexpr struct
{
    const char* name;
    PasteBox box;
} kBoxes[] = {
    {"price", PasteBox::Price}, {"rate", PasteBox::Rate}, {"discount", PasteBox::Discount}};

TEST(PastedText, EveryRowOfTheTable)
{
    int pasted = 0;
    for (const PastedCell& row : ReadPastedCells(ZHONGBIAOFEI_PASTED_CELLS)) {
        for (const auto& box : kBoxes) {
            for (const int unit : {0, 1}) {
                if (!row.appliesTo(box.name, unit))
                    continue;
                ++pasted;
                EXPECT_EQ(PastedText(row.pasted, row.separator, box.box, unit), row.box)
                    << "pasted_cells.tsv line " << row.line << ", " << box.name << ", unit "
                    << unit;
            }
        }
    }
    EXPECT_GT(pasted, 0);
}

TEST(PastedText, TheHeadersExamples)
{
    EXPECT_EQ(PastedText("1,234,567.00\n", '.', PasteBox::Price, 1), "1234567.00");
    EXPECT_EQ(PastedText("¥ 1,500.50", '.', PasteBox::Rate, 1), "1500.50");
    EXPECT_EQ(PastedText("500\t600", '.', PasteBox::Price, 1), "500");
    EXPECT_EQ(PastedText("500元", '.', PasteBox::Price, 0), "500");
    EXPECT_EQ(PastedText("500元", '.', PasteBox::Price, 1), "500元");
    EXPECT_EQ(PastedText("500万元", '.', PasteBox::Price, 1), "500");
    EXPECT_EQ(PastedText("80%", '.', PasteBox::Discount, 1), "80");
    EXPECT_EQ(PastedText("1.234.567,00", ',', PasteBox::Price, 1), "1234567,00");
    EXPECT_EQ(PastedText("1,2345", '.', PasteBox::Price, 1), "1,2345");
    EXPECT_EQ(PastedText("abc\ndef", '.', PasteBox::Price, 1), "abc");
}

TEST(FigureOfCell, TheHeadersExamplesAndWhereTheFigureIs)
{
    const struct
    {
        const char* cell;
        char separator;
        std::optional<std::string> figure;
        CellMark mark;
        bool inScratch;
    } cases[] = {
        {"12,345,678.90元", '.', "12345678.90", CellMark::Yuan, true},
        {"￥ 500 万元", '.', "500", CellMark::Wan, false},
        {"80%", '.', "80", CellMark::Percent, false},
        {"85.5％", '.', "85.5", CellMark::Percent, false},
        {"1.234,5", ',', "1234,5", CellMark::None, true},
        {"1,2345", '.', std::nullopt, CellMark::None, false},
        {"500", '.', "500", CellMark::None, false},
        {"12.5", '.', "12.5", CellMark::None, false},
        {"12.5", ',', std::nullopt, CellMark::None, false}, // a point that groups nothing
        {"1.250", ',', "1250", CellMark::None, true},
        {"-1,000", '.', "-1000", CellMark::None, true},
        {"元", '.', std::nullopt, CellMark::None, false},
        {"", '.', std::nullopt, CellMark::None, false},
    };
    for (const auto& c : cases) {
        std::string scratch = "untouched";
        const std::optional<CellFigure> figure = FigureOfCell(c.cell, c.separator, scratch);
        ASSERT_EQ(figure.has_value(), c.figure.has_value()) << c.cell;
        if (!figure)
            continue;
        EXPECT_EQ(figure->figure, *c.figure) << c.cell;
        EXPECT_EQ(figure->mark, c.mark) << c.cell;
        const bool inScratch = figure->figure.data() == scratch.data();
        EXPECT_EQ(inScratch, c.inScratch) << c.cell;
    }
}

} // namespace
