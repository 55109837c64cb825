// The answer of a batch as a workbook: one sheet, written row by row with
// libxlsxwriter in its constant-memory mode. A workbook's cells keep their
// kind and number format; a CSV's cells are text; the fee is a number cell
// whose format shows the text the window shows, so that the office can add
// the column and read the same figures.
#pragma once

#include "lots/answer_sink.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The workbook could not be written; what() says why, in English.
class XlsxWriteError : public AnswerSinkError
{
public:
    using AnswerSinkError::AnswerSinkError;
};

class XlsxAnswerSink : public AnswerSink
{
public:
    // Writes the workbook `path` (its temporary data beside it, in `folder`).
    // Throws XlsxWriteError.
    XlsxAnswerSink(const std::string& path, const std::string& folder, bool withCapitals,
                   char decimalSeparator);
    ~XlsxAnswerSink() override;
    XlsxAnswerSink(const XlsxAnswerSink&) = delete;
    XlsxAnswerSink& operator=(const XlsxAnswerSink&) = delete;

    void write(std::string_view) override { } // the rows say everything
    void flush() override { }
    void setEncoding(Encoding encoding) override;
    void writeMark(std::string_view) override { }
    void writeRow(const AnsweredRow& row) override;
    void setSheetName(std::string_view name) override { m_sheetName = name; }
    // Completes the workbook. Throws XlsxWriteError.
    void finish() override;

private:
    void writeCell(std::uint32_t row, std::uint16_t column, const std::string& text,
                   const WorkbookCell* cell);
    void writeFee(std::uint32_t row, std::uint16_t column, const std::string& text);
    void check(int error, const char* what) const;
    void* formatOf(const std::string& code); // lxw_format*
    // The sheet, made with its name before the first row.
    void* sheet();

    void* m_workbook = nullptr; // lxw_workbook*
    void* m_sheet = nullptr; // lxw_worksheet*
    std::string m_sheetName; // the input's, or empty for libxlsxwriter's Sheet1
    std::string m_folder;
    bool m_withCapitals;
    char m_decimalSeparator;
    std::optional<Encoding> m_encoding;
    std::uint32_t m_nextRow = 0;
    std::map<std::string, void*> m_formats;
    std::vector<std::string> m_fields;
    std::string m_utf8;
};

// The fields of a line of CSV that the batch wrote (valid, ended by LF), into
// `fields`.
void SplitCsvLine(std::string_view line, char separator, std::vector<std::string>& fields);
