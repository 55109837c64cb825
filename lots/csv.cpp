#include "lots/csv.h"

#include "lots/messages.h"
#include "lots/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

void CsvReader::endLine(int byte)
{
    if (byte == '\r' && m_input.peek() == '\n')
        m_input.get();
    ++m_line;
}

void CsvReader::skipLine()
{
    for (int byte = m_input.get(); byte >= 0; byte = m_input.get()) {
        if (byte == '\n' || byte == '\r') {
            endLine(byte);
            return;
        }
    }
}

char CsvReader::nextSeparator()
{
    std::size_t at = 0;
    while (m_input.peekAt(at) == '\n' || m_input.peekAt(at) == '\r')
        ++at;
    bool quoted = false, comma = false, tab = false;
    const std::size_t end = at + kRecordLimit;
    for (int byte; at < end && (byte = m_input.peekAt(at)) >= 0; ++at) {
        if (byte == '"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && (byte == '\n' || byte == '\r'))
            break;
        comma |= !quoted && byte == ',';
        tab |= !quoted && byte == '\t';
    }
    return tab && !comma ? '\t' : ',';
}

bool CsvReader::skipBlankLines()
{
    for (int byte = m_input.peek(); byte == '\n' || byte == '\r'; byte = m_input.peek())
        endLine(m_input.get());
    return m_input.peek() >= 0;
}

// Most records hold no quote and end with LF or CR LF within the buffered
// bytes: they are split at their separators at once.
bool CsvReader::takeUnquoted(CsvRecord& record)
{
    const std::string_view view = m_input.buffered();
    const char* start = view.data();
    const void* lineFeed = std::memchr(start, '\n', std::min(view.size(), kRecordLimit + 2));
    if (!lineFeed)
        return false;
    const std::size_t end = std::size_t(static_cast<const char*>(lineFeed) - start);
    const std::size_t length = end > 0 && start[end - 1] == '\r' ? end - 1 : end;
    const std::string_view text(start, length);
    if (length > kRecordLimit || text.find('"') != text.npos || text.find('\r') != text.npos)
        return false;
    std::size_t field = 0;
    for (std::size_t from = 0;; ++field) {
        const std::size_t separator = std::min(text.find(m_separator, from), length);
        if (field == record.Fields.size())
            record.Fields.emplace_back();
        // clear() and append(), lighter than assign()'s general replace.
        record.Fields[field].clear();
        record.Fields[field].append(start + from, separator - from);
        if (separator == length)
            break;
        from = separator + 1;
    }
    record.Fields.resize(field + 1);
    record.Line = m_line++;
    record.Ascii = IsAscii(text);
    record.Unquoted.clear();
    record.Unquoted.append(text);
    m_input.skip(end + 1);
    return true;
}

bool CsvReader::next(CsvRecord& record, std::string& error)
{
    error.clear();
    if (!skipBlankLines())
        return false;
    if (takeUnquoted(record))
        return true;
    // The record is read ahead, up to its line end or the limit, and taken
    // only once it is known where reading goes on. The strings are kept, so
    // that their memory serves the next record.
    if (record.Fields.empty())
        record.Fields.emplace_back();
    record.Fields[0].clear();
    record.Line = m_line;
    m_view = m_input.buffered();
    m_ascii = true;
    takeRecord(record, scanRecord(record), error);
    return true;
}

CsvReader::Scan CsvReader::scanRecord(CsvRecord& record)
{
    Scan scan;
    scan.line = m_line;
    bool quoted = false; // inside a quoted field
    bool afterQuote = false; // a quoted field has closed
    const auto ended = [&scan](RecordEnd end, std::size_t at) {
        scan.end = end;
        scan.at = at;
        return scan;
    };
    for (std::size_t at = 0;; ++at) {
        const int byte = byteAt(at);
        if (byte < 0)
            return ended(quoted ? RecordEnd::QuoteNotClosed : RecordEnd::InputEnd, at);
        const char c = char(byte);
        if (!quoted && (c == '\n' || c == '\r'))
            return ended(RecordEnd::LineEnd, at);
        // Up to the next line end, quotes or not: a stray quote does not take
        // the rest of the file.
        if (at >= kRecordLimit)
            return ended(quoted ? RecordEnd::QuoteNotClosed : RecordEnd::TooLong, at);
        std::string& field = record.Fields[scan.field];
        if (quoted) {
            if (c == '"' && byteAt(at + 1) == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
            } else {
                if (c == '\n' || (c == '\r' && byteAt(at + 1) != '\n')) {
                    ++scan.line;
                    if (scan.afterQuoteLine == 0)
                        scan.afterQuoteLine = at + 1;
                }
                at = appendRun(field, at, true);
            }
        } else if (c == m_separator) {
            if (++scan.field == record.Fields.size())
                record.Fields.emplace_back();
            record.Fields[scan.field].clear();
            afterQuote = false;
        } else if (afterQuote) {
            return ended(RecordEnd::AfterClosingQuote, at);
        } else if (c == '"') {
            if (!field.empty())
                return ended(RecordEnd::QuoteInsideField, at);
            quoted = true;
            scan.quotes = true;
            scan.quoteLine = scan.line;
            scan.afterQuoteLine = 0;
        } else {
            at = appendRun(field, at, false);
        }
    }
}

// The one place that decides where reading goes on: after the record's line
// end; after the rest of the line of a record that is not valid CSV; after the
// line of a quote that never closes, where its line end was seen.
void CsvReader::takeRecord(CsvRecord& record, const Scan& scan, std::string& error)
{
    record.Fields.resize(scan.field + 1);
    record.Ascii = m_ascii;
    const auto invalid = [&](const std::string& why) {
        error = Say(SheetMessage::OnLine, {std::to_string(record.Line), why});
    };
    switch (scan.end) {
    case RecordEnd::LineEnd:
    case RecordEnd::InputEnd:
        if (scan.quotes)
            record.Unquoted.clear();
        else
            record.Unquoted.assign(m_view.data(), scan.at);
        m_input.skip(scan.at);
        m_line = scan.line;
        if (scan.end == RecordEnd::LineEnd)
            endLine(m_input.get());
        return;
    case RecordEnd::QuoteNotClosed:
        error = Say(SheetMessage::OnLine,
                    {std::to_string(scan.quoteLine), Say(SheetMessage::QuoteNotClosed)});
        record.Unquoted.clear();
        if (scan.afterQuoteLine > 0) {
            m_input.skip(scan.afterQuoteLine);
            m_line = scan.quoteLine + 1;
            return;
        }
        break;
    case RecordEnd::TooLong:
        invalid(Say(SheetMessage::RecordTooLong, {std::to_string(kRecordLimit)}));
        break;
    case RecordEnd::AfterClosingQuote:
        invalid(Say(SheetMessage::AfterClosingQuote));
        break;
    case RecordEnd::QuoteInsideField:
        invalid(Say(SheetMessage::QuoteInsideField));
        break;
    }
    record.Unquoted.clear();
    m_input.skip(scan.at);
    m_line = scan.line;
    skipLine();
}

// Most bytes are neither quotes, separators nor line ends: they are taken in
// runs from the buffered bytes rather than one at a time.
std::size_t CsvReader::appendRun(std::string& field, std::size_t at, bool quoted)
{
    const std::size_t end = std::min(m_view.size(), kRecordLimit);
    unsigned char bytes = static_cast<unsigned char>(m_view[at]);
    std::size_t last = at + 1;
    while (last < end) {
        const char c = m_view[last];
        if (c == '"' || c == '\n' || c == '\r' || (!quoted && c == m_separator))
            break;
        bytes |= static_cast<unsigned char>(c);
        ++last;
    }
    field.append(m_view.data() + at, last - at);
    m_ascii = m_ascii && bytes < 0x80;
    return last - 1;
}

void AppendCsvField(std::string& record, std::string_view value, char separator)
{
    // The bytes that call for quotes are all below 64 but for an unusual
    // separator: one bit test each.
    std::uint64_t specials = std::uint64_t(1) << '"' | 1u << '\r' | 1u << '\n';
    const auto separatorByte = static_cast<unsigned char>(separator);
    if (separatorByte < 64)
        specials |= std::uint64_t(1) << separatorByte;
    const auto special = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 64 ? (specials >> byte & 1) != 0 : byte == separatorByte;
    };
    if (std::none_of(value.begin(), value.end(), special)) {
        record += value;
        return;
    }
    record += '"';
    for (const char c : value) {
        if (c == '"')
            record += '"';
        record += c;
    }
    record += '"';
}
