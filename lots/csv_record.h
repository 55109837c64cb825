// A record of a sheet of lots, as the batch takes it: its fields as text,
// where it is, and, from a workbook, what its cells hold.
#pragma once

#include "lots/workbook_cell.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CsvRecord
{
    std::vector<std::string> Fields;
    std::uint64_t Line = 0; // the line on which the record starts, from 1
    bool IsHeader = false; // the CSV's header, known by its place, not its line
    bool AboveHeader = false; // a title, a date or a note above the header
    bool Ascii = true; // every byte of the fields is ASCII (which every encoding reads alike)
    // The record's bytes as read where it holds no quote: its fields joined by
    // the separator, as a writer writes them again. Empty for a quoted one.
    std::string Unquoted;
    // Of a record read from a workbook, what each cell holds; empty for a CSV's.
    std::vector<WorkbookCell> Cells;
};

// The longest record (header included) that is read: its bytes, separators
// and quotes counted, not the line end after it. No lot comes near it; a
// longer line is named and skipped, so that memory stays the same whatever a
// file holds.
inline constexpr std::size_t kRecordLimit = 64 * 1024;
