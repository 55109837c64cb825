// Comma-separated values as RFC 4180 writes them (or tab-separated, as
// spreadsheets also save them), read as a stream.
#pragma once

#include "lots/csv_record.h"
#include "lots/input.h"
#include "lots/record_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads records one at a time from an input: fields separated by commas (or
// tabs, see setSeparator), records ended by LF, CRLF or a lone CR (mixed in one file too); a field
// in double quotes may hold commas, line breaks and doubled quotes, kept as they are. Blank lines
// are skipped. The bytes are taken as they come, so any encoding whose multi-byte characters never
// use the bytes of comma, tab, quote, CR and LF (UTF-8, GB18030) is read right.
class CsvReader final : public RecordReader
{
public:
    explicit CsvReader(Input& input) : m_input(input) { }

    // The separator of the next record, the header: a tab when it has tabs
    // and no comma outside quotes (in its first kRecordLimit bytes), else a
    // comma. Takes nothing. Throws ReadError.
    char nextSeparator();
    void setSeparator(char separator) { m_separator = separator; }

    // The next record into `record`: true when there was one. A line that is
    // not valid CSV, or a record longer than kRecordLimit, sets `error`
    // (naming its line) and is skipped up to the next line end. A quote that
    // is not closed by the end of the input or within the limit sets `error`
    // naming the line it opened on, and costs that line alone: reading goes
    // on at the next line. Throws ReadError.
    bool next(CsvRecord& record, std::string& error) override;

private:
    // How the scan of a record ended: at its line end or the input's end, or
    // where it stopped being valid CSV.
    enum class RecordEnd {
        LineEnd,
        InputEnd,
        QuoteNotClosed,
        TooLong,
        AfterClosingQuote,
        QuoteInsideField
    };
    // A record read ahead, not yet taken from the input.
    struct Scan
    {
        RecordEnd end = RecordEnd::LineEnd;
        std::size_t at = 0; // the offset where the scan stopped
        std::size_t field = 0; // the field the scan was in
        std::uint64_t line = 0; // the line of the byte at `at`
        bool quotes = false; // the record holds a quote
        std::uint64_t quoteLine = 0; // the line of the last quote that opened
        std::size_t afterQuoteLine = 0; // the offset after that line's end, 0 until seen
    };
    // Reads the fields of the record at the input's next byte (its first field
    // cleared, its line set) up to where it ends, taking nothing.
    Scan scanRecord(CsvRecord& record);
    // Takes the scanned record and what follows it up to where reading goes on.
    void takeRecord(CsvRecord& record, const Scan& scan, std::string& error);
    // Takes a line ending that starts with `byte` (already taken).
    void endLine(int byte);
    // Takes any blank lines, which hold no record; false at the end.
    bool skipBlankLines();
    void skipLine();
    // The next record, where it is one line without quotes that the buffered
    // bytes hold whole; false, taking nothing, otherwise.
    bool takeUnquoted(CsvRecord& record);
    // Appends the bytes from `at` (an ordinary byte of a field, quoted or not)
    // up to the next byte that may end it, within the buffered bytes and the
    // record limit; the offset of the last byte taken.
    std::size_t appendRun(std::string& field, std::size_t at, bool quoted);
    // The byte `offset` bytes after the next one, as Input::peekAt, from the
    // buffered bytes where it can.
    int byteAt(std::size_t offset)
    {
        if (offset < m_view.size())
            return static_cast<unsigned char>(m_view[offset]);
        const int byte = m_input.peekAt(offset);
        m_view = m_input.buffered();
        return byte;
    }

    Input& m_input;
    std::string_view m_view; // what the input holds from the record's start
    char m_separator = ',';
    std::uint64_t m_line = 1;
    bool m_ascii = true; // no byte of the record's fields so far is above 0x7F
};

// A field as it goes into a record: quoted when it holds the separator, a
// quote or a line break, with its quotes doubled.
void AppendCsvField(std::string& record, std::string_view value, char separator = ',');
