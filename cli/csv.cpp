#include "cli/csv.h"

CsvReader::CsvReader(std::string text) : m_text(std::move(text))
{
    if (m_text.rfind("\xEF\xBB\xBF", 0) == 0)
        m_position = 3;
}

void CsvReader::skipLine()
{
    while (m_position < m_text.size() && m_text[m_position] != '\n')
        ++m_position;
    if (m_position < m_text.size()) {
        ++m_position;
        ++m_line;
    }
}

bool CsvReader::next(CsvRecord& record, std::string& error)
{
    error.clear();
    // Blank lines hold no record.
    while (m_position < m_text.size() &&
           (m_text[m_position] == '\n' || m_text.compare(m_position, 2, "\r\n") == 0)) {
        m_position += m_text[m_position] == '\n' ? 1 : 2;
        ++m_line;
    }
    if (m_position >= m_text.size())
        return false;

    record.Fields.assign(1, std::string());
    record.Line = m_line;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(record.Line) + ": " + why;
        skipLine();
        return true;
    };
    bool quoted = false; // inside a quoted field
    bool afterQuote = false; // a quoted field has closed
    while (m_position < m_text.size()) {
        const char c = m_text[m_position];
        if (quoted) {
            ++m_position;
            if (c == '"') {
                if (m_position < m_text.size() && m_text[m_position] == '"') {
                    record.Fields.back() += '"';
                    ++m_position;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == '\n')
                    ++m_line;
                record.Fields.back() += c;
            }
            continue;
        }
        if (c == ',') {
            record.Fields.emplace_back();
            afterQuote = false;
            ++m_position;
        } else if (c == '\n' || m_text.compare(m_position, 2, "\r\n") == 0) {
            m_position += c == '\n' ? 1 : 2;
            ++m_line;
            return true;
        } else if (afterQuote) {
            return fail("a character after the closing quote of a field");
        } else if (c == '"') {
            if (!record.Fields.back().empty())
                return fail("a quote inside a field that is not quoted");
            quoted = true;
            ++m_position;
        } else {
            record.Fields.back() += c;
            ++m_position;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(record.Line) + ": a quoted field is not closed";
        return true;
    }
    return true;
}

std::string CsvField(std::string_view value)
{
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string field = "\"";
    for (const char c : value) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}
