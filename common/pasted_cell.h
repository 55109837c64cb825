// What a paste into an edit box of the price, the rate or the discount puts
// in: the number a spreadsheet cell means, else the text's first line.
#pragma once

#include <string>
#include <string_view>

// The text that a paste of `clipboard` (UTF-8) puts into the box, for a user
// whose decimal separator is `decimalSeparator`:
//  - the first cell (a tab ends it) of the first line that is not blank,
//    without the blanks around it, a leading ￥ or ¥ (and blanks after it)
//    and a trailing 元; with its thousands separators dropped where they
//    stand in groups of three: "," when the decimal separator is not a
//    comma, "." or a space when it is; where that has the form of a number
//    that the fee library reads (NumberFromText's form);
//  - else the clipboard's text up to its first line break, as a Windows edit
//    box pastes it.
// Typed text never passes through here.
//   PastedText("1,234,567.00\n", '.')  -> "1234567.00"
//   PastedText("¥ 1,500.50", '.')      -> "1500.50"
//   PastedText("500\t600", '.')        -> "500"
//   PastedText("\n500", '.')           -> "500"
//   PastedText("1.234.567,00", ',')    -> "1234567,00"
//   PastedText("1,2345", '.')          -> "1,2345"
//   PastedText("abc\ndef", '.')        -> "abc"
std::string PastedText(std::string_view clipboard, char decimalSeparator);
