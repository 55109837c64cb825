// The tables of cases that the tests of several front ends read
// (tests/scenarios.tsv, tests/pasted_cells.tsv): tab-separated rows, with
// blank lines and lines starting with "#" left out.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct TsvRow
{
    std::vector<std::string> fields; // at least `columns` of them
    int line = 0; // in the file, from 1
};

inline std::vector<TsvRow> ReadTsvRows(const std::string& path, std::size_t columns)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<TsvRow> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        TsvRow row {{}, number};
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            row.fields.push_back(cell);
        row.fields.resize(std::max(columns, row.fields.size()));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The words of a cell separated by blanks, as a cell of arguments lists them.
inline std::vector<std::string> WordsOfCell(const std::string& cell)
{
    std::vector<std::string> words;
    std::istringstream stream(cell);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}
