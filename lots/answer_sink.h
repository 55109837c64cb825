// Where an answered sheet goes, in pieces: a file, a console, memory, a
// window's save, a workbook. The batch writes its byte-order mark and its
// rows, says when the bytes so far should go out (before a read that may
// wait), and tells the encoding of what follows (for a console that shows
// the bytes as text, or a workbook that holds text).
#pragma once

#include "lots/csv_record.h"
#include "lots/encoding.h"

#include <stdexcept>
#include <string_view>

// A sink that cannot take the answer (a workbook's cell that Excel cannot
// hold, a workbook that cannot be written); what() says why, in English.
class AnswerSinkError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A row as the batch answers it: the record as read, and its line of CSV in
// the sink's encoding.
struct AnsweredRow
{
    const CsvRecord& record;
    std::string_view line;
    char separator;
    bool withAdded; // the line ends in the batch's added columns
};

class AnswerSink
{
public:
    virtual ~AnswerSink() = default;
    virtual void write(std::string_view bytes) = 0;
    virtual void flush() = 0;
    virtual void setEncoding(Encoding encoding) = 0;
    // The byte-order mark that starts the answer, where it has one.
    virtual void writeMark(std::string_view mark) { write(mark); }
    virtual void writeRow(const AnsweredRow& row) { write(row.line); }
    // The name of the sheet answered, before its rows, where it has one (a
    // workbook's sheet, which an answer written as a workbook keeps).
    virtual void setSheetName(std::string_view) { }
    // Completes the answer once the batch is done (a workbook's file).
    virtual void finish() { }
};
