/*
 * Classifies a row by its first cell that is not blank: a total word makes it a total or subtotal
 * row, anything else a lot. A row without such a cell, or without cells, is blank.
 */
#include "lots/sheet_rows.h"

#include "lots/column_names.h"

#include <string_view>

namespace {

struct TotalWord
{
    std::string_view word;
    RowKind kind;
};
// Compared with the result of NameKey, so the English words stand here in lower case.
constexpr TotalWord kTotalWords[] = {
    {"合计", RowKind::Total},  {"总计", RowKind::Total},    {"共计", RowKind::Total},
    {"total", RowKind::Total}, {"小计", RowKind::Subtotal}, {"subtotal", RowKind::Subtotal},
};

bool dropSuffix(std::string& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.resize(text.size() - suffix.size());
    return true;
}

} // namespace

RowKind RowKindOf(const std::vector<std::string>& cells)
{
    for (const std::string& cell : cells) {
        const std::string_view text = TrimmedCell(cell);
        if (text.empty())
            continue;
        if (text.front() >= '0' && text.front() <= '9')
            return RowKind::Lot; // a lot's number, the common case
        std::string key = NameKey(cell);
        // At most one colon goes, full-width or ASCII: "合计：" loses the three bytes of its colon
        // and matches "合计".
        if (!dropSuffix(key, "："))
            dropSuffix(key, ":");
        for (const TotalWord& total : kTotalWords) {
            // The whole key must match, so a name that merely begins with "合计" is still a lot.
            if (key == total.word)
                return total.kind;
        }
        return RowKind::Lot;
    }
    return RowKind::Blank;
}
