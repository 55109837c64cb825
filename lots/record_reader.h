// Where the batch takes its records from: a CSV read as a stream, or a sheet
// of a workbook.
#pragma once

#include "lots/csv_record.h"

#include <optional>
#include <string>

class RecordReader
{
public:
    virtual ~RecordReader() = default;
    // The next record into `record`: true when there was one. A record that
    // cannot be read sets `error`, naming its line, and is skipped. Throws
    // ReadError of the input.
    virtual bool next(CsvRecord& record, std::string& error) = 0;
    // Once next() is false: why reading stopped before the end, if it did
    // (a part of a workbook found damaged).
    virtual std::optional<std::string> failure() const { return std::nullopt; }
    // The name of the sheet read, where the records are a workbook's.
    virtual std::optional<std::string> sheetName() const { return std::nullopt; }
};
