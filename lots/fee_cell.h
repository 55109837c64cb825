// A fee as a workbook's number cell: the number, and the format that shows
// it as the window shows its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FeeCell
{
    double number;
    std::string format; // Excel's number format code
};

// The cell of the fee text `text` (43.572839, 1.5E-6, with `decimalSeparator`
// as its point): the number its digits are, shown with as many decimals
// (0.000000) or in Excel's scientific notation (0.0E+00, which shows 1.5E-06);
// nullopt for a text with more significant digits than a double keeps (an
// exact total), which stays text.
std::optional<FeeCell> FeeCellOf(std::string_view text, char decimalSeparator);
