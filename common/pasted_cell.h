// The number a spreadsheet cell means, as a paste into an edit box of the
// price, the rate or the discount puts it in, and as the batch reads a cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a cell's figure ends with: nothing, a unit of the price, or a percent
// sign (as a spreadsheet shows a percentage).
enum class CellMark { None, Yuan, Wan, Percent };

// A cell's figure, in the cell itself or in the caller's scratch text.
struct CellFigure
{
    std::string_view figure;
    CellMark mark = CellMark::None;
};

// The figure of one cell (UTF-8), for a user whose decimal separator is
// `decimalSeparator`, where the cell holds one: without the blanks around it,
// a leading ￥ or ¥ (and blanks after it) and a trailing 万元, 元, % or ％
// (said by `mark`); with its thousands separators dropped where they stand in
// groups of three: "," when the decimal separator is not a comma, "." or a
// space when it is; in the form of a number that the fee library reads
// (NumberFromText's form). None for any other cell. A cell that is already a
// plain figure (digits and at most one separator) is returned as it is, with
// nothing written to `scratch`; else the figure may be written there.
//   FigureOfCell("12,345,678.90元", '.') -> {"12345678.90", Yuan}
//   FigureOfCell("￥ 500 万元", '.')      -> {"500", Wan}
//   FigureOfCell("80%", '.')              -> {"80", Percent}
//   FigureOfCell("1.234,5", ',')          -> {"1234,5", None}
//   FigureOfCell("1,2345", '.')           -> none
std::optional<CellFigure> FigureOfCell(std::string_view cell, char decimalSeparator,
                                       std::string& scratch);

// The edit box a paste goes into.
enum class PasteBox { Price, Rate, Discount };

// The text that a paste of `clipboard` (UTF-8) puts into `box`, whose price
// is in the unit `unitIndex` (0 元, 1 万元):
//  - the figure (FigureOfCell) of the first cell (a tab ends it) of the first
//    line that is not blank, where the box takes its mark: into the price a
//    unit only when it is the unit chosen, so that a price in the other unit
//    is never taken for one ten thousand times off or under; into the rate
//    元; into the discount 元 or a percent sign;
//  - else the clipboard's text up to its first line break, as a Windows edit
//    box pastes it.
// Typed text never passes through here.
//   PastedText("1,234,567.00\n", '.', PasteBox::Price, 1) -> "1234567.00"
//   PastedText("¥ 1,500.50", '.', PasteBox::Rate, 1)      -> "1500.50"
//   PastedText("500\t600", '.', PasteBox::Price, 1)       -> "500"
//   PastedText("500元", '.', PasteBox::Price, 0)          -> "500"
//   PastedText("500元", '.', PasteBox::Price, 1)          -> "500元"
//   PastedText("500万元", '.', PasteBox::Price, 1)        -> "500"
//   PastedText("80%", '.', PasteBox::Discount, 1)         -> "80"
//   PastedText("1.234.567,00", ',', PasteBox::Price, 1)   -> "1234567,00"
//   PastedText("1,2345", '.', PasteBox::Price, 1)         -> "1,2345"
//   PastedText("abc\ndef", '.', PasteBox::Price, 1)       -> "abc"
std::string PastedText(std::string_view clipboard, char decimalSeparator, PasteBox box,
                       int unitIndex);
