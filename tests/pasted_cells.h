// The table of pastes (tests/pasted_cells.tsv) that the tests of every window
// and of the shared rule run: what is on the clipboard, the user's decimal
// separator, and what the box must then hold.
#pragma once

#include "tests/tsv_table.h"

#include <string>
#include <vector>

struct PastedCell
{
    std::string pasted;
    char separator = '.';
    std::string box;
    int line = 0;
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
    for (const TsvRow& row : ReadTsvRows(path, 3)) {
        const std::vector<std::string>& f = row.fields;
        cells.push_back(
            {UnescapedCell(f[0]), f[1].empty() ? '.' : f[1][0], UnescapedCell(f[2]), row.line});
    }
    return cells;
}
