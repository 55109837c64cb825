// The table of pastes (tests/pasted_cells.tsv) that the tests of every window
// and of the shared rule run: what is on the clipboard, the user's decimal
// separator, the box and unit it is pasted under, and what the box must then
// hold.
#pragma once

#include "tests/tsv_table.h"

#include <string>
#include <vector>

struct PastedCell
{
    std::string pasted;
    char separator = '.';
    std::string into; // price, rate, discount or * for every box
    std::string unit; // 元, 万元 or * for both
    std::string box;
    int line = 0;

    // Whether the row is pasted into the box `edit` (price, rate or discount)
    // under the unit `unitIndex` (0 元, 1 万元).
    bool appliesTo(const std::string& edit, int unitIndex) const
    {
        return (into == "*" || into == edit) &&
            (unit == "*" || unit == (unitIndex == 0 ? "元" : "万元"));
    }
};

// "\t", "\n" and "\r" in a cell of the table, as the characters.
inline std::string UnescapedCell(const std::string& cell)
{
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char next = cell[i + 1];
            if (next == 't' || next == 'n' || next == 'r') {
                text += next == 't' ? '\t' : next == 'n' ? '\n' : '\r';
                ++i;
                continue;
            }
        }
        text += cell[i];
    }
    return text;
}

inline std::vector<PastedCell> ReadPastedCells(const std::string& path)
{
    std::vector<PastedCell> cells;
    for (const TsvRow& row : ReadTsvRows(path, 5)) {
        const std::vector<std::string>& f = row.fields;
        cells.push_back({UnescapedCell(f[0]), f[1].empty() ? '.' : f[1][0], f[2], f[3],
                         UnescapedCell(f[4]), row.line});
    }
    return cells;
}
