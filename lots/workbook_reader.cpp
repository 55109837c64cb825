/*
 * Streams one worksheet of an .xlsx into records, a piece of XML at a time. The constructor finds
 * the sheet and loads the styles and shared strings first, since cells refer to both by index.
 * After that next() drives the parser, whose callbacks build up a cell, then a row, and queue each
 * finished row in `ready`. Rows that the sheet leaves out are not queued but made as the queue is
 * emptied. Damage met while parsing is held back until the rows before it have been taken.
 */
#include "lots/workbook_reader.h"

#include "lots/messages.h"
#include "lots/shown_text.h"
#include "lots/usage_error.h"
#include "lots/xml_stream.h"

#include <algorithm>
#include <charconv>

namespace {

// The widest row read: Excel's last column, XFD.
constexpr std::size_t kColumnLimit = 16384;

// The sheet called `name`, matched exactly, or the first without a name. The result refers into
// `sheets`, which must outlive its use.
const SheetEntry& chosenSheet(const std::vector<SheetEntry>& sheets,
                              const std::optional<std::string>& name)
{
    if (!name && !sheets.empty())
        return sheets.front();
    for (const SheetEntry& sheet : sheets) {
        if (name && sheet.name == *name)
            return sheet;
    }
    std::string names;
    for (const SheetEntry& sheet : sheets)
        names.append(names.empty() ? "" : Say(SheetMessage::ListComma))
            .append(ShownText(sheet.name));
    // No name and no sheet to take means the workbook is at fault, not the command line, hence the
    // other kind of error.
    if (!name)
        throw ZipError(ZipError::Kind::Damaged, "xl/workbook.xml");
    throw UsageError(Say(SheetMessage::NoSuchSheet, {ShownText(*name), names}));
}

} // namespace

// Each <row> of <sheetData> into a record, its <c> cells in their columns.
struct WorkbookReader::Rows : XmlHandler
{
    const CellStyles& styles;
    const SharedStrings& strings;
    const std::string part; // the sheet's, named when a cell of it cannot be read
    // A row read and not yet taken, after the blank rows that the workbook
    // leaves out before it (made as they are taken, however many).
    struct Ready
    {
        // Row number of the first blank row still owed before `record`; there are none left once
        // it reaches the record's own line.
        std::uint64_t blanksFrom;
        CsvRecord record;
        std::string error;
    };
    std::deque<Ready> ready;

    std::size_t width = 0; // of the sheet's area, from <dimension>
    std::uint64_t lastRow = 0;
    std::uint64_t blanksFrom = 1; // the first row left out before this one
    CsvRecord row;
    // Size of the row so far, each cell counting its text and one more, so that empty cells count
    // as well.
    std::size_t rowBytes = 0;
    // The cell being read.
    std::size_t column = 0;
    std::size_t style = 0;
    std::string type;
    std::string value;
    bool inValue = false;
    bool inPhonetic = false;

    Rows(const CellStyles& cellStyles, const SharedStrings& sharedStrings, std::string sheetPart)
        : styles(cellStyles), strings(sharedStrings), part(std::move(sheetPart))
    { }

    void start(std::string_view name, const char** attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view data) override
    {
        // Stops gathering once the row is past the limit, which bounds the memory that one huge
        // cell can take; endRow() then reports the row.
        if (inValue && rowBytes + value.size() <= kRecordLimit)
            value.append(data);
    }
    void startRow(const char** attributes);
    void startCell(const char** attributes);
    void endCell();
    void endRow();
    void push(CsvRecord& record, std::string error);
    void fill(CsvRecord& record) const;
};

void WorkbookReader::Rows::start(std::string_view name, const char** attributes)
{
    if (name == "c") {
        startCell(attributes);
    } else if (name == "v") {
        inValue = true;
    } else if (name == "t") {
        inValue = !inPhonetic; // <is><t> of an inline string
    } else if (name == "rPh") {
        inPhonetic = true;
    } else if (name == "row") {
        startRow(attributes);
    } else if (name == "dimension") {
        const char* reference = XmlAttribute(attributes, "ref");
        const std::string_view area = reference ? reference : "";
        // Of `A1:K200` this reads `K200`, column index 10, so the width is 11. Without a colon,
        // find() gives npos, adding 1 wraps it to 0, and the whole reference is read.
        const std::optional<std::size_t> last = ColumnOfReference(area.substr(area.find(':') + 1));
        width = std::min(last ? *last + 1 : 0, kColumnLimit);
    }
}

void WorkbookReader::Rows::end(std::string_view name)
{
    if (name == "v" || name == "t")
        inValue = false;
    else if (name == "rPh")
        inPhonetic = false;
    else if (name == "c")
        endCell();
    else if (name == "row")
        endRow();
}

void WorkbookReader::Rows::startRow(const char** attributes)
{
    const char* number = XmlAttribute(attributes, "r");
    // A row without a number follows the last one.
    std::uint64_t line = lastRow + 1;
    if (number)
        std::from_chars(number, number + std::char_traits<char>::length(number), line);
    // Must be taken before lastRow moves on. After row 1, a row numbered 3 gets blanksFrom 2, so
    // one blank row comes before it. A number that goes backwards gives no blanks, and lastRow
    // keeps the highest seen.
    blanksFrom = lastRow + 1;
    lastRow = std::max(lastRow, line);
    row = CsvRecord();
    row.Line = line;
    rowBytes = 0;
    column = 0;
}

void WorkbookReader::Rows::startCell(const char** attributes)
{
    const char* reference = XmlAttribute(attributes, "r");
    const std::optional<std::size_t> named =
        reference ? ColumnOfReference(reference) : std::nullopt;
    // A cell without a reference goes right after the row's last field.
    column = named ? *named : row.Fields.size();
    const char* styleIndex = XmlAttribute(attributes, "s");
    style = 0;
    if (styleIndex)
        std::from_chars(styleIndex, styleIndex + std::char_traits<char>::length(styleIndex), style);
    const char* cellType = XmlAttribute(attributes, "t");
    type = cellType ? cellType : "n";
    value.clear();
}

void WorkbookReader::Rows::endCell()
{
    // Checked before the resize below, which would otherwise allocate whatever column the file
    // claims.
    if (column >= kColumnLimit)
        throw ZipError(ZipError::Kind::Damaged, part);
    WorkbookCell cell;
    std::string text;
    if (type == "s") {
        std::size_t index = 0;
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), index);
        // SharedStrings does no bounds check of its own, so an index past its end must be stopped
        // here.
        if (parsed.ec != std::errc() || index >= strings.size())
            throw ZipError(ZipError::Kind::Damaged, "xl/sharedStrings.xml");
        // Not decoded here, as the shared strings had their escapes decoded when they were read.
        text = strings[index];
        cell.kind = CellKind::Text;
    } else if (type == "inlineStr" || type == "str" || type == "d") {
        DecodeEscapedCharacters(value);
        text = value;
        cell.kind = CellKind::Text;
    } else if (type == "b") {
        text = value == "1" ? "TRUE" : "FALSE";
        cell.kind = CellKind::Boolean;
    } else if (type == "e") {
        text = value;
        cell.kind = CellKind::Error;
    } else if (!value.empty()) {
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), cell.number);
        if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size())
            throw ZipError(ZipError::Kind::Damaged, part);
        cell.kind = CellKind::Number;
        // Points into this reader's styles, so the record's cells may use it only while the reader
        // lives.
        cell.format = styles.format(style);
        text = NumberCellText(cell.number, cell.format ? *cell.format : std::string_view(),
                              styles.meaning(style));
    }
    // Columns that the sheet skipped become empty fields. Fields and Cells grow together, so one
    // index serves both.
    if (column >= row.Fields.size()) {
        row.Fields.resize(column + 1);
        row.Cells.resize(column + 1);
    }
    rowBytes += text.size() + 1;
    row.Fields[column] = std::move(text);
    row.Cells[column] = cell;
}

void WorkbookReader::Rows::endRow()
{
    // The row's content is dropped, but a record with its line number is still queued beside the
    // error, so the rows after it keep their places.
    if (rowBytes > kRecordLimit) {
        CsvRecord skipped;
        skipped.Line = row.Line;
        push(skipped,
             Say(SheetMessage::OnLine,
                 {std::to_string(row.Line),
                  Say(SheetMessage::RecordTooLong, {std::to_string(kRecordLimit)})}));
        return;
    }
    push(row, "");
}

void WorkbookReader::Rows::push(CsvRecord& record, std::string error)
{
    // Before the move, which leaves the caller's record without its content; startRow() gives
    // `row` a new one.
    fill(record);
    ready.push_back({blanksFrom, std::move(record), std::move(error)});
}

// Every row as wide as the sheet's area, as a CSV of it has them.
void WorkbookReader::Rows::fill(CsvRecord& record) const
{
    // Widens only: a row that goes beyond the sheet's stated area keeps its extra fields.
    if (record.Fields.size() < width) {
        record.Fields.resize(width);
        record.Cells.resize(width);
    }
    record.Ascii =
        std::all_of(record.Fields.begin(), record.Fields.end(), [](const std::string& f) {
            return std::all_of(f.begin(), f.end(), [](char c) { return (c & 0x80) == 0; });
        });
}

WorkbookReader::WorkbookReader(RandomAccessSource& source, const std::optional<std::string>& sheet)
    : m_archive(source)
{
    const std::vector<SheetEntry> sheets = ReadSheetEntries(m_archive);
    const SheetEntry& chosen = chosenSheet(sheets, sheet);
    m_sheetName = chosen.name;
    m_styles.read(m_archive);
    m_strings.read(m_archive);
    m_rows = std::make_unique<Rows>(m_styles, m_strings, chosen.part);
    // Comes last, as the stream needs the handler that it feeds, and the handler the styles and
    // strings loaded above.
    m_sheet = std::make_unique<XmlStream>(m_archive, chosen.part, kPartLimit, *m_rows);
}

// Defined here because Rows is complete only in this file, and destroying the pointer to it needs
// the full type.
WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::next(CsvRecord& record, std::string& error)
{
    // The rows read before a part is found damaged are taken first: the
    // damage is said where it is.
    while (m_rows->ready.empty()) {
        // Reached only with the queue empty. The damage stays set, so a later call throws it
        // again.
        if (m_damage)
            std::rethrow_exception(m_damage);
        try {
            // The last piece parsed may still have finished some rows, so the end counts only when
            // none is waiting.
            if (!m_sheet->parseSome() && m_rows->ready.empty())
                return false;
        } catch (const ZipError&) {
            m_damage = std::current_exception();
        }
    }
    Rows::Ready& front = m_rows->ready.front();
    if (front.blanksFrom < front.record.Line) {
        record = CsvRecord();
        record.Line = front.blanksFrom++;
        m_rows->fill(record);
        error.clear();
        return true;
    }
    record = std::move(front.record);
    error = std::move(front.error);
    m_rows->ready.pop_front();
    return true;
}
