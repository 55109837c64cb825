// The rows of an office's sheet that are no lot: blank rows and total rows.
#pragma once

#include <string>
#include <vector>

enum class RowKind {
    Lot,
    Blank, // every cell empty or blanks, as spreadsheets save an empty row
    Subtotal, // 小计 or Subtotal: the lots since the previous total row of any kind
    Total, // 合计, 总计, 共计 or Total: the lots since the previous one of these
};

// What a row (its cells in UTF-8) is: a total row by its first cell that is
// not blank, whose words are taken with blanks inside and an ending colon,
// the English ones in any case ("合  计", "合计：", "TOTAL").
RowKind RowKindOf(const std::vector<std::string>& cells);
