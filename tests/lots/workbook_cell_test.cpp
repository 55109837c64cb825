// A workbook's number cells as the batch reads them, and the fee as a number
// cell of the answer's workbook.
#include "lots/fee_cell.h"
#include "lots/workbook_cell.h"

#include <gtest/gtest.h>

#include <string>

// Checks tables of cells in both directions between a number and its text. MeaningOfFormat sorts a
// format code into a kind, and NumberCellText uses that kind, with the number and the code, to
// make the text. ColumnLetters and ColumnOfReference are held to be each other's inverse.
// FeeCellOf goes the other way, from a fee's text to a number and the format that shows it, or to
// nothing.
TEST(WorkbookCell, FormatsThatMeanMoreThanTheFigure)
{
    const struct
    {
        const char* code;
        FormatMeaning meaning;
    } cases[] = {
        {"General", FormatMeaning::Plain},
        {"0.00", FormatMeaning::Plain},
        {"#,##0.00_);[Red](#,##0.00)", FormatMeaning::Plain},
        {"@", FormatMeaning::Plain},
        {"0%", FormatMeaning::Percent},
        {"0.00%", FormatMeaning::Percent},
        {"\"%\"0", FormatMeaning::Plain}, // a quoted % is only shown
        {"#,##0.00\\元", FormatMeaning::Yuan}, // as LibreOffice saves it
        {"#,##0.00\"元\"", FormatMeaning::Yuan}, // as Excel saves it
        {"[$¥-804]#,##0.00", FormatMeaning::Yuan},
        {"￥#,##0", FormatMeaning::Yuan},
        {"0.00\"万元\"", FormatMeaning::Wan},
        {"0.00\"元\";[Red]-0.00\"万元\"", FormatMeaning::Yuan}, // the first section counts
        {"yyyy-mm-dd", FormatMeaning::Date},
        {"yyyy\"年\"m\"月\"d\"日\"", FormatMeaning::Date},
        {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", FormatMeaning::Date},
        {"h:mm:ss", FormatMeaning::Date},
        {"0.00E+00", FormatMeaning::Plain},
        {"\"TRUE\";\"TRUE\";\"FALSE\"", FormatMeaning::Words},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeaningOfFormat(c.code), c.meaning) << c.code;
}

TEST(WorkbookCell, NumbersAsTheirTextReadsThem)
{
    // A date's whole part counts days and its fraction is the time: .75 of a day is 18:00:00. The
    // sections of the TRUE and FALSE format are for positive, negative and zero numbers, so 1
    // takes the first and 0 the third.
    const struct
    {
        double number;
        const char* code;
        const char* text;
    } cases[] = {
        {1234.5, "General", "1234.5"},
        {0.1, "General", "0.1"},
        {0.1 + 0.2, "General", "0.30000000000000004"}, // the shortest that reads back
        {12345678.9, "#,##0.00\\元", "12345678.9元"}, // the stored value, not 12,345,678.90
        {1234.5, "0.00\"万元\"", "1234.5万元"},
        {1e21, "General", "1000000000000000000000"},
        {-0.5, "General", "-0.5"},
        {0.8, "0%", "80%"},
        {0.855, "0.0%", "85.5%"},
        {0.07, "0%", "7%"}, // moved, not multiplied: 0.07 * 100 is 7.000000000000001
        {1, "0%", "100%"},
        {0.001, "0.0%", "0.1%"},
        {12.5, "0%", "1250%"},
        {-0.25, "0%", "-25%"},
        {0, "0%", "0%"},
        {45296, "yyyy-mm-dd", "2024-01-05"},
        {45296.75, "yyyy-mm-dd hh:mm", "2024-01-05 18:00:00"},
        {1, "\"TRUE\";\"TRUE\";\"FALSE\"", "TRUE"},
        {0, "\"TRUE\";\"TRUE\";\"FALSE\"", "FALSE"},
    };
    // The kind comes from MeaningOfFormat, not from the table, so a format sorted wrongly can fail
    // here as well.
    for (const auto& c : cases)
        EXPECT_EQ(NumberCellText(c.number, c.code, MeaningOfFormat(c.code)), c.text) << c.code;
}

TEST(WorkbookCell, ColumnLettersBothWays)
{
    // Columns count from 0, and the letters have no zero digit: 26 single letters and 676 pairs
    // take 0 to 701, so 702 is the first with three. XFD is 24 * 676 + 6 * 26 + 4 - 1 = 16383.
    const struct
    {
        std::size_t column;
        const char* letters;
    } cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"},    {27, "AB"},
                 {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColumnLetters(c.column), c.letters);
        EXPECT_EQ(ColumnOfReference(std::string(c.letters) + "12"), c.column) << c.letters;
    }
    // A reference without letters has no column; it must not pass for column 0.
    EXPECT_EQ(ColumnOfReference("12"), std::nullopt);
}

TEST(FeeCell, ANumberShownAsTheWindowShowsItsText)
{
    // The format has one 0 for each decimal of the text, so 0.015 keeps three. A text with an
    // exponent gets an exponent format, with the decimals of its mantissa: 1.5E-6 has one.
    const struct
    {
        const char* text;
        char separator;
        double number;
        const char* format;
    } cases[] = {
        {"43.572839", '.', 43.572839, "0.000000"},
        {"12900", '.', 12900, "0"},
        {"0.015", '.', 0.015, "0.000"},
        {"1.5E-6", '.', 1.5e-6, "0.0E+00"},
        {"1E-7", '.', 1e-7, "0E+00"},
        {"2.56789012345678E+20", '.', 2.56789012345678e20, "0.00000000000000E+00"},
        {"43,572839", ',', 43.572839, "0.000000"},
        {"123456789012.345", '.', 123456789012.345, "0.000"}, // 15 digits: a double holds them
    };
    for (const auto& c : cases) {
        const std::optional<FeeCell> cell = FeeCellOf(c.text, c.separator);
        // Stops the test on an empty result, which the next lines would dereference.
        ASSERT_TRUE(cell) << c.text;
        // Compared exactly, without a tolerance: the text must give the very double that the
        // compiler makes of the same figure.
        EXPECT_EQ(cell->number, c.number) << c.text;
        EXPECT_EQ(cell->format, c.format) << c.text;
    }
}

// Significant digits decide, not the length: the first text has 17 and the second 18 after its
// leading zeros, while the 15 of 123456789012.345 above still make a number cell.
TEST(FeeCell, TextThatANumberWouldNotShowStaysText)
{
    // An exact total of more digits than a double keeps, and what is no fee.
    for (const char* text :
         {"1234567890.1234567", "0.0000000000000000123456789012345678", "", "-", "12a", "1.2.3"})
        EXPECT_EQ(FeeCellOf(text, '.'), std::nullopt) << text;
}
