// What a cell of a workbook holds, beside the text that the batch reads it
// as: the kind of its value, the number, and the format it is shown in, so
// that an answer written as a workbook keeps them.
#pragma once

#include "lots/cell_reference.h"

#include <optional>
#include <string>
#include <string_view>

enum class CellKind { Empty, Text, Number, Boolean, Error };

struct WorkbookCell
{
    CellKind kind = CellKind::Empty;
    double number = 0; // of a Number
    const std::string* format = nullptr; // a Number's format code, null for General
};

// What a number format shows of a number: the figure, a percentage, the
// figure in a unit of the price, a date, or words in place of the figure (as
// "TRUE";"TRUE";"FALSE" shows a boolean that LibreOffice saves as 1 or 0).
enum class FormatMeaning { Plain, Percent, Yuan, Wan, Date, Words };

// The meaning of the format code `code` (`0.00%`, `#,##0.00"元"`,
// `0.00"万元"`, `[$¥-804]#,##0`, `yyyy-mm-dd`), from its first section,
// outside brackets; quoted text and escaped characters count as shown text.
FormatMeaning MeaningOfFormat(std::string_view code);

// The code of a built-in number format (the ids below 164 that a workbook
// need not spell out) that the batch reads a meaning from, or null.
const char* BuiltInFormat(unsigned id);

// The text of a number shown in the format `code` as the batch reads it: the
// shortest decimal that reads back to the same double, in fixed notation; a
// percentage as that number times 100 (moved two places) with %, a unit's
// number with 元 or 万元 after it; a date as YYYY-MM-DD (with hh:mm:ss where
// the format shows the time); words as the format's section for the number
// shows them. A date or words in a price cell are then no figure, as their
// text in a CSV is not.
std::string NumberCellText(double number, std::string_view code, FormatMeaning meaning);
