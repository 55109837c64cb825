#include "cli/csv.h"

#include <algorithm>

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

int CsvReader::skipBlankLines()
{
    int byte = m_input.get();
    while (byte == '\n' || byte == '\r') {
        endLine(byte);
        byte = m_input.get();
    }
    return byte;
}

bool CsvReader::addQuoted(char c, std::string& field)
{
    if (c == '"') {
        if (m_input.peek() != '"')
            return false;
        field += '"';
        m_input.get();
        return true;
    }
    if (c == '\n' || (c == '\r' && m_input.peek() != '\n'))
        ++m_line;
    field += c;
    return true;
}

bool CsvReader::next(CsvRecord& record, std::string& error)
{
    error.clear();
    int byte = skipBlankLines();
    if (byte < 0)
        return false;

    // The strings are kept, so that their memory serves the next record.
    std::size_t field = 0;
    if (record.Fields.empty())
        record.Fields.emplace_back();
    record.Fields[0].clear();
    record.Line = m_line;
    const auto fail = [&](const char* why) {
        error = "line " + std::to_string(record.Line) + ": " + why;
        record.Fields.resize(field + 1);
        skipLine();
        return true;
    };
    bool quoted = false; // inside a quoted field
    bool afterQuote = false; // a quoted field has closed
    std::size_t size = 0;
    for (; byte >= 0; byte = m_input.get()) {
        const char c = char(byte);
        if (++size > kRecordLimit) {
            // Up to the next line end, quotes or not: a stray quote does not
            // take the rest of the file.
            error = "line " + std::to_string(record.Line) + ": a record longer than " +
                std::to_string(kRecordLimit) + " bytes";
            record.Fields.resize(field + 1);
            if (c != '\n' && c != '\r')
                skipLine();
            else
                endLine(byte);
            return true;
        }
        if (quoted) {
            quoted = addQuoted(c, record.Fields[field]);
            afterQuote = !quoted;
            continue;
        }
        if (c == m_separator) {
            if (++field == record.Fields.size())
                record.Fields.emplace_back();
            record.Fields[field].clear();
            afterQuote = false;
        } else if (c == '\n' || c == '\r') {
            endLine(byte);
            record.Fields.resize(field + 1);
            return true;
        } else if (afterQuote) {
            return fail("a character after the closing quote of a field");
        } else if (c == '"') {
            if (!record.Fields[field].empty())
                return fail("a quote inside a field that is not quoted");
            quoted = true;
        } else {
            record.Fields[field] += c;
        }
    }
    record.Fields.resize(field + 1);
    if (quoted)
        error = "line " + std::to_string(record.Line) + ": a quoted field is not closed";
    return true;
}

void AppendCsvField(std::string& record, std::string_view value, char separator)
{
    const auto special = [&](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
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
