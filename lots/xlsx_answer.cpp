/*
 * Turns answered rows into worksheet cells through libxlsxwriter. Each row's CSV line is split
 * back into fields, and a field's column decides how it is written: as the input's cell with its
 * kind, as the fee, or as plain text. The sheet and the number formats are made when first needed
 * and belong to the workbook. Rows go out in rising order, and finish() comes last, since it
 * closes the workbook that all the other calls write to.
 */
#include "lots/xlsx_answer.h"

#include "lots/fee_cell.h"

#include <xlsxwriter.h>

#include <utility>

namespace {

lxw_workbook* workbookOf(void* workbook)
{
    return static_cast<lxw_workbook*>(workbook);
}

lxw_worksheet* sheetOf(void* sheet)
{
    return static_cast<lxw_worksheet*>(sheet);
}

} // namespace

XlsxAnswerSink::XlsxAnswerSink(const std::string& path, const std::string& folder,
                               bool withCapitals, char decimalSeparator)
    : m_folder(folder), m_withCapitals(withCapitals), m_decimalSeparator(decimalSeparator)
{
    lxw_workbook_options options {};
    // In this mode the library keeps only the current row in memory, so a row once left cannot be
    // written again; writeRow's rising m_nextRow respects that.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_folder.empty() ? nullptr : m_folder.data();
    m_workbook = workbook_new_opt(path.c_str(), &options);
    if (!m_workbook)
        throw XlsxWriteError("the workbook cannot be made");
}

void* XlsxAnswerSink::sheet()
{
    // Made once, at the first cell or at finish(), so a name set after that has no effect.
    if (!m_sheet) {
        m_sheet = workbook_add_worksheet(workbookOf(m_workbook),
                                         m_sheetName.empty() ? nullptr : m_sheetName.c_str());
        if (!m_sheet)
            throw XlsxWriteError("the workbook's sheet cannot be made");
    }
    return m_sheet;
}

XlsxAnswerSink::~XlsxAnswerSink()
{
    // A workbook not closed is dropped: its file is removed by the caller.
    if (m_workbook)
        lxw_workbook_free(workbookOf(m_workbook));
}

void XlsxAnswerSink::setEncoding(Encoding encoding)
{
    m_encoding = encoding;
}

void XlsxAnswerSink::writeRow(const AnsweredRow& row)
{
    // libxlsxwriter takes UTF-8, so a line in another encoding is converted first; with no
    // encoding set the line is used as it is.
    std::string_view line = row.line;
    if (m_encoding && *m_encoding != Encoding::Utf8) {
        m_utf8.clear();
        TextCodec(*m_encoding).toUtf8(line, m_utf8);
        line = m_utf8;
    }
    SplitCsvLine(line, row.separator, m_fields);
    // A workbook's row keeps its place; a CSV's rows follow one another.
    const std::uint32_t rowIndex = !row.record.Cells.empty() && row.record.Line > m_nextRow
        ? std::uint32_t(row.record.Line - 1)
        : m_nextRow;
    m_nextRow = rowIndex + 1;
    const std::size_t added = row.withAdded ? (m_withCapitals ? 3 : 2) : 0;
    // The added columns come last, the fee first among them: 7 fields with 2 added put the fee at
    // index 5. With none added the index equals the field count, so no field is taken for the fee.
    const std::size_t feeColumn = m_fields.size() - added;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const auto column = std::uint16_t(i);
        // A header's fee column holds a caption, which is written as text.
        if (i == feeColumn && !row.record.IsHeader)
            writeFee(rowIndex, column, m_fields[i]);
        else
            writeCell(rowIndex, column, m_fields[i],
                      i < feeColumn && i < row.record.Cells.size() ? &row.record.Cells[i]
                                                                   : nullptr);
    }
}

void XlsxAnswerSink::writeCell(std::uint32_t row, std::uint16_t column, const std::string& text,
                               const WorkbookCell* cell)
{
    lxw_worksheet* sheet = sheetOf(this->sheet());
    // With no input cell the field stays text even if it looks like a number, so 007 keeps its
    // zeros.
    const CellKind kind = cell ? cell->kind : text.empty() ? CellKind::Empty : CellKind::Text;
    switch (kind) {
    case CellKind::Empty:
        return;
    case CellKind::Number:
        // The value comes from the input's cell, not from parsing the field's text again.
        check(worksheet_write_number(
                  sheet, row, column, cell->number,
                  cell->format ? static_cast<lxw_format*>(formatOf(*cell->format)) : nullptr),
              "a number");
        return;
    case CellKind::Boolean:
        check(worksheet_write_boolean(sheet, row, column, text == "TRUE", nullptr), "a boolean");
        return;
    case CellKind::Text:
    case CellKind::Error:
        check(worksheet_write_string(sheet, row, column, text.c_str(), nullptr), "a text");
        return;
    }
}

void XlsxAnswerSink::writeFee(std::uint32_t row, std::uint16_t column, const std::string& text)
{
    // An absent fee leaves the cell blank, not zero.
    if (text.empty())
        return;
    const std::optional<FeeCell> fee = FeeCellOf(text, m_decimalSeparator);
    if (!fee) {
        writeCell(row, column, text, nullptr);
        return;
    }
    check(worksheet_write_number(sheetOf(sheet()), row, column, fee->number,
                                 static_cast<lxw_format*>(formatOf(fee->format))),
          "a fee");
}

void* XlsxAnswerSink::formatOf(const std::string& code)
{
    // A new code gets a null slot, filled below, so rows with the same code share one format. The
    // reference stays good because a map does not move its entries.
    void*& format = m_formats[code];
    if (!format) {
        lxw_format* made = workbook_add_format(workbookOf(m_workbook));
        if (!made)
            throw XlsxWriteError("a number format cannot be made");
        format_set_num_format(made, code.c_str());
        format = made;
    }
    return format;
}

void XlsxAnswerSink::check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw XlsxWriteError(std::string(what) + " cannot be written in row " +
                             std::to_string(m_nextRow) + " (" +
                             lxw_strerror(static_cast<lxw_error>(error)) + ")");
}

void XlsxAnswerSink::finish()
{
    sheet(); // a workbook has a sheet, an empty one too
    // workbook_close frees the workbook even when it fails, so the pointer is cleared first and
    // the destructor does not free it again.
    const lxw_error error = workbook_close(workbookOf(std::exchange(m_workbook, nullptr)));
    if (error != LXW_NO_ERROR)
        throw XlsxWriteError(lxw_strerror(error));
}

// One pass with a quote state: a separator splits only outside quotes. The line a,"b ""c"",d"
// gives the two fields a and b "c",d, and an empty line gives one empty field.
void SplitCsvLine(std::string_view line, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    fields.emplace_back();
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before the lone quote, which would otherwise end the quoted part at a doubled
        // one.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
}
