// The table of pastes (tests/pasted_cells.tsv) that the tests of every window
// and of the shared rule run: what is on the clipboard, the user's decimal
// separator, and what the box must then hold.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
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
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<PastedCell> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        fields.resize(3);
        rows.push_back({UnescapedCell(fields[0]), fields[1].empty() ? '.' : fields[1][0],
                        UnescapedCell(fields[2]), number});
    }
    return rows;
}
