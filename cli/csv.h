// Comma-separated values as RFC 4180 writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CsvRecord
{
    std::vector<std::string> Fields;
    int Line = 0; // the line on which the record starts, from 1
};

// Reads records from a whole text: fields separated by commas, records by LF
// or CRLF, a field in double quotes may hold commas, line breaks and doubled
// quotes. A UTF-8 byte-order mark at the start and blank lines are skipped.
class CsvReader
{
public:
    explicit CsvReader(std::string text);

    // The next record into `record`: true when there was one. A line that is
    // not valid CSV sets `error` (naming its line) and is skipped.
    bool next(CsvRecord& record, std::string& error);

private:
    void skipLine();

    std::string m_text;
    std::size_t m_position = 0;
    int m_line = 1;
};

// A field as it goes into a record: quoted when it holds a comma, a quote or
// a line break, with its quotes doubled.
std::string CsvField(std::string_view value);
