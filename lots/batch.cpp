#include "lots/batch.h"

#include "common/pasted_cell.h"
#include "lots/choices.h"
#include "lots/column_names.h"
#include "lots/csv.h"
#include "lots/exit_status.h"
#include "lots/fee_total.h"
#include "lots/held_records.h"
#include "lots/messages.h"
#include "lots/sheet_rows.h"
#include "lots/shown_text.h"
#include "lots/usage_error.h"
#include "lots/utf8.h"
#include "lots/workbook_input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The name of a unit in the language of the messages.
std::string unitWord(int unit)
{
    return std::string(MessageLanguage() == Language::Chinese ? kUnitNames[std::size_t(unit)]
                                                              : kUnitOptions[std::size_t(unit)]);
}

// The encoding whose byte-order mark starts the input, taking the mark; when
// an encoding is `given`, only its own mark.
std::optional<Encoding> readMark(Input& input, std::optional<Encoding> given)
{
    for (const EncodingInfo& info : kEncodings) {
        if ((!given || *given == info.encoding) && input.skipPrefix(info.mark))
            return info.encoding;
    }
    return std::nullopt;
}

// What the bytes of a record tell of the encoding: a record that is not valid
// UTF-8 is GB18030, one that holds a UTF-8 character of three or more bytes
// (every Chinese one) is UTF-8. ASCII and characters of two bytes settle
// nothing: GBK's 元 (D4 AA) is also UTF-8's "Ԫ".
std::optional<Encoding> settledBy(const CsvRecord& record, bool& ascii)
{
    ascii = record.Ascii;
    if (ascii)
        return std::nullopt;
    std::size_t longest = 1;
    for (const std::string& field : record.Fields) {
        const std::size_t length = LongestUtf8Character(field);
        if (length == 0)
            return Encoding::Gb18030;
        longest = std::max(longest, length);
    }
    ascii = longest == 1;
    if (longest >= 3)
        return Encoding::Utf8;
    return std::nullopt;
}

// The records among which the header is sought, and after it the first lot.
constexpr std::size_t kHeaderSearch = 32;

// A cell as a message quotes it, in the messages' language.
std::string quoted(std::string_view cell)
{
    const std::string shown = ShownText(cell);
    return MessageLanguage() == Language::Chinese ? "“" + shown + "”" : "'" + shown + "'";
}

// The fees of the lots since a total row, for the next one.
struct TotalSince
{
    FeeTotal sum;
    std::optional<int> unit; // of the fees so far
    std::optional<int> otherUnit; // a fee in another unit, if any
    std::optional<std::uint64_t> lineWithoutFee; // the first lot without a fee

    void add(const std::optional<std::string>& fee, int feeUnit, std::uint64_t line,
             char decimalSeparator)
    {
        if (!fee || !sum.add(*fee, decimalSeparator)) {
            if (!lineWithoutFee)
                lineWithoutFee = line;
            return;
        }
        if (!unit)
            unit = feeUnit;
        else if (*unit != feeUnit)
            otherUnit = feeUnit;
    }
    // Takes the lots of `other` too, which come after this one's.
    void addAll(const TotalSince& other)
    {
        sum.addAll(other.sum);
        if (!lineWithoutFee)
            lineWithoutFee = other.lineWithoutFee;
        for (const std::optional<int>& otherUnits : {other.unit, other.otherUnit}) {
            if (!otherUnits)
                continue;
            if (!unit)
                unit = otherUnits;
            else if (*unit != *otherUnits)
                otherUnit = otherUnits;
        }
    }
    void clear() { *this = TotalSince(); }
};

// What a row comes to, kept apart from the batch until its line is written:
// a row answered before its encoding is known may be answered again.
struct RowAnswer
{
    int status = kFeeStatus;
    RowKind kind = RowKind::Blank;
    std::optional<std::string> fee; // of a lot
    int unit = 1; // of the lot's fee
};

// One CSV of lots: its header, its rows, and its encoding as far as it is
// known. Rows are answered as they come; from the first answer that is not
// ASCII until the encoding is known they are held, so that the same bytes
// get the same answer from a file and from a pipe.
class CsvBatch
{
public:
    CsvBatch(const CsvBatchOptions& options, AnswerSink& out, const BatchDiagnostics& diagnose)
        : m_defaults(options.defaults), m_fromWindow(options.fromWindow),
          m_columnOptions(options.columns), m_sheet(options.sheet),
          m_decimalSeparator(options.decimalSeparator), m_withCapitals(options.withCapitals),
          m_out(out), m_diagnose(diagnose)
    { }

    // Opens the sheet and reads its header and first lot.
    void begin(Input& input, const std::string& inputName, std::optional<Encoding> given);
    // Answers at most `records` more records: false once the sheet is done.
    bool step(std::uint64_t records);
    BatchSummary summary() const;

private:
    // The next record that is valid CSV, naming those that are not.
    bool nextRecord(RecordReader& reader, CsvRecord& record);
    bool readHeader(RecordReader& reader);
    // Whether `record` is the header, and if so its columns.
    bool isHeader(const CsvRecord& record);
    bool sayNoHeader(const std::vector<CsvRecord>& above);
    bool matchHeader(const CsvRecord& header, const std::string& where);
    void checkUnitOption() const;
    // Reads the records after the header up to the first lot, into `pending`;
    // false when that lot shows a column of the batch's words left unread.
    bool readUpToTheFirstLot(RecordReader& reader, std::vector<CsvRecord>& pending);
    bool hasItsFieldCount(const CsvRecord& record);
    void fitToHeader(CsvRecord& record) const;
    std::optional<std::string> errorInReadColumn(const CsvRecord& record) const;
    std::optional<std::string> unreadColumnWithWords(const std::vector<std::string>& fields) const;
    std::string utf8Of(const std::string& field);
    // The figure of a price, rate or discount cell with its mark, as a paste
    // of it into that box puts it in (but under any unit), where the box
    // takes the mark; else the cell as it is.
    std::string numberCell(const std::string& cell, PasteBox box, CellMark& mark);
    std::optional<std::string> cell(const std::vector<std::string>& fields, CsvColumn column,
                                    const std::optional<std::string>& fallback);
    // The unit of a row, from the header, the unit cell, --unit and the
    // price cell's own unit.
    std::optional<std::string> rowUnit(const std::vector<std::string>& fields,
                                       const std::string& priceCell, int priceUnit);
    void take(const CsvRecord& record);
    void decide(Encoding encoding);
    // The record's fields in UTF-8 into m_fields (where the encoding is not
    // UTF-8 and the record not ASCII); false, said, when one is not valid in
    // the encoding.
    bool decode(const CsvRecord& record);
    void answer(const CsvRecord& record);
    // The answer of a record whose fields are in UTF-8, in UTF-8.
    RowAnswer answerLine(const CsvRecord& record, const std::vector<std::string>& fields,
                         std::string& line);
    void answerLot(const CsvRecord& record, const std::vector<std::string>& fields,
                   std::string& line, RowAnswer& answer);
    void answerTotal(const TotalSince& since, std::string& line) const;
    void appendAdded(std::string& line, std::string_view fee, std::string_view capitals,
                     std::string_view message) const;
    // Takes the answer of a line that is written into the batch's counts.
    void commit(const CsvRecord& record, const RowAnswer& answer);
    void dataError(const std::string& why);
    // The reader of the sheet's records, or null where it is refused.
    std::unique_ptr<RecordReader> openSheet(Input& input, const std::string& inputName,
                                            std::optional<Encoding> given);
    std::unique_ptr<RecordReader> openWorkbook(Input& input, const std::string& inputName);
    // Once the last record is answered (or the header refused).
    void endSheet();
    void writeLine(const CsvRecord& record, std::string_view line);
    void refuse();

    const LotValues& m_defaults;
    const bool m_fromWindow; // a window's choices: the sheet's own word wins
    const ColumnOptions& m_columnOptions;
    const std::optional<std::string>& m_sheet; // --sheet
    const char m_decimalSeparator;
    const bool m_withCapitals; // a column of the fee in capitals after the fee
    AnswerSink& m_out;
    const BatchDiagnostics& m_diagnose;
    int m_status = kFeeStatus;
    BatchSummary m_summary;
    std::string m_lastError; // the last message said, for a refusal
    bool m_stopped = false; // nothing more is answered
    std::unique_ptr<RecordReader> m_reader; // while records are left
    CsvRecord m_record;

    char m_separator = ',';
    bool m_fromWorkbook = false;
    bool m_lineHasAdded = false; // the line answered last ends in the added columns
    std::size_t m_fieldCount = 0;
    std::array<std::optional<std::size_t>, kCsvColumnCount> m_columns;
    bool m_chineseHeader = false; // the price column has a Chinese name
    std::optional<int> m_headerUnit; // the unit the price column's name gives
    std::string m_priceName; // the price column's name, as it reads
    std::vector<std::string> m_headerNames; // the header's cells in UTF-8

    TotalSince m_sinceSubtotal; // the lots since the previous total row
    TotalSince m_beforeSubtotal; // the lots before it since the previous 合计 row

    std::optional<Encoding> m_encoding;
    std::optional<TextCodec> m_codec;
    HeldRecords m_held;

    // Reused from record to record.
    std::vector<std::string> m_fields;
    std::string m_line;
    std::string m_encoded;
    std::string m_scratch;
};

void CsvBatch::dataError(const std::string& why)
{
    m_diagnose(why);
    m_lastError = why;
    m_status = WorseStatus(m_status, kDataErrorStatus);
}

void CsvBatch::begin(Input& input, const std::string& inputName, std::optional<Encoding> given)
{
    m_reader = openSheet(input, inputName, given);
    if (m_reader && !readHeader(*m_reader)) {
        refuse();
        endSheet();
    }
}

bool CsvBatch::step(std::uint64_t records)
{
    for (; m_reader && records > 0; --records) {
        if (m_stopped || !nextRecord(*m_reader, m_record)) {
            if (!m_encoding)
                decide(Encoding::Utf8);
            if (m_stopped)
                refuse(); // a header that its encoding, known late, refutes
            endSheet();
            break;
        }
        if (m_fromWorkbook)
            fitToHeader(m_record);
        if (hasItsFieldCount(m_record))
            take(m_record);
    }
    return m_reader != nullptr;
}

// A workbook's part found damaged before its end is said last: the rows
// before it are answered.
void CsvBatch::endSheet()
{
    if (const std::optional<std::string> failure = m_reader->failure()) {
        dataError(*failure);
        refuse();
    }
    m_reader.reset();
}

BatchSummary CsvBatch::summary() const
{
    BatchSummary summary = m_summary;
    summary.status = m_status;
    for (std::size_t c = 0; c < kCsvColumnCount; ++c)
        summary.columns[c] = m_columns[c].has_value();
    return summary;
}

// A refusal of the whole sheet is the last message said before its end.
void CsvBatch::refuse()
{
    m_summary.refusal = m_lastError;
}

std::unique_ptr<RecordReader> CsvBatch::openSheet(Input& input, const std::string& inputName,
                                                  std::optional<Encoding> given)
{
    if (StartsAsWorkbook(input))
        return openWorkbook(input, inputName);
    if (m_sheet)
        throw UsageError(
            Say(SheetMessage::SheetOfCsv, {ShownText(*m_sheet), ShownText(inputName)}));
    const std::optional<Encoding> marked = readMark(input, given);
    if (const std::optional<Encoding> known = marked ? marked : given) {
        if (*known == Encoding::Utf16Le || *known == Encoding::Utf16Be)
            input.decodeUtf16(*known == Encoding::Utf16Be);
        decide(*known); // nothing is held yet: this writes nothing
    }
    if (marked)
        m_out.writeMark(InfoOf(*marked).mark);
    auto reader = std::make_unique<CsvReader>(input);
    m_separator = reader->nextSeparator();
    reader->setSeparator(m_separator);
    return reader;
}

// A workbook's sheet is text in UTF-8, answered as CSV with its mark, so that
// Excel reads it as UTF-8 (or as a workbook by a sink that writes one).
std::unique_ptr<RecordReader> CsvBatch::openWorkbook(Input& input, const std::string& inputName)
{
    std::string refusal;
    std::unique_ptr<RecordReader> reader = OpenWorkbook(input, inputName, m_sheet, refusal);
    if (!reader) {
        dataError(refusal);
        refuse();
        return nullptr;
    }
    m_fromWorkbook = true;
    if (const std::optional<std::string> name = reader->sheetName())
        m_out.setSheetName(*name);
    decide(Encoding::Utf8);
    m_out.writeMark(InfoOf(Encoding::Utf8).mark);
    return reader;
}

bool CsvBatch::nextRecord(RecordReader& reader, CsvRecord& record)
{
    std::string error;
    while (reader.next(record, error)) {
        if (error.empty())
            return true;
        dataError(error);
        error.clear();
    }
    return false;
}

// A blank row may have fewer cells; any other row has the header's.
bool CsvBatch::hasItsFieldCount(const CsvRecord& record)
{
    if (record.Fields.size() == m_fieldCount || RowKindOf(record.Fields) == RowKind::Blank)
        return true;
    dataError(Say(SheetMessage::OnLine,
                  {std::to_string(record.Line),
                   Say(SheetMessage::FieldCount,
                       {std::to_string(record.Fields.size()), std::to_string(m_fieldCount)})}));
    return false;
}

// A workbook's row has as many cells as its last one (or its sheet's area)
// gives: it is as wide as the header when the cells beyond are empty.
void CsvBatch::fitToHeader(CsvRecord& record) const
{
    while (record.Fields.size() > m_fieldCount && record.Fields.back().empty()) {
        record.Fields.pop_back();
        record.Cells.pop_back();
    }
    record.Fields.resize(std::max(record.Fields.size(), m_fieldCount));
    record.Cells.resize(record.Fields.size());
}

// The header: the first of the first records that names a price column; the
// records above it are copied through. Nothing is taken (and so written)
// until the first lot has shown that no column of the batch's words is left
// unread.
bool CsvBatch::readHeader(RecordReader& reader)
{
    std::vector<CsvRecord> pending;
    CsvRecord record;
    for (;;) {
        // A sheet that stops being readable says so itself, not that it has no header.
        if (pending.size() == kHeaderSearch || !nextRecord(reader, record))
            return !reader.failure() && sayNoHeader(pending);
        if (!m_encoding && pending.empty()) {
            for (const std::string& field : record.Fields) {
                if (field.find('\0') != std::string::npos) {
                    dataError(Say(SheetMessage::OnLine,
                                  {std::to_string(record.Line), Say(SheetMessage::HeaderHasNul)}));
                    return false;
                }
            }
        }
        if (!m_encoding) {
            // The names are read in the encoding the record's own bytes settle.
            bool ascii = false;
            if (const std::optional<Encoding> settled = settledBy(record, ascii))
                decide(*settled);
        }
        if (isHeader(record))
            break;
        pending.push_back(record);
        pending.back().AboveHeader = true;
    }
    // A header not valid in its encoding: its columns cannot be known, and
    // nothing is written, not even the titles above it.
    if (m_codec && !decode(record))
        return false;
    if (!matchHeader(record, std::to_string(record.Line)))
        return false;
    record.IsHeader = true;
    m_fieldCount = record.Fields.size();
    pending.push_back(record);
    if (!readUpToTheFirstLot(reader, pending))
        return false;
    for (const CsvRecord& held : pending)
        take(held);
    return true;
}

std::string CsvBatch::utf8Of(const std::string& field)
{
    std::string name;
    if (m_codec && !m_codec->isUtf8() && !m_codec->toUtf8(field, name))
        return field; // answer() names the bytes
    return m_codec && !m_codec->isUtf8() ? name : field;
}

bool CsvBatch::isHeader(const CsvRecord& record)
{
    for (const std::string& field : record.Fields) {
        const std::string name = utf8Of(field);
        const std::optional<ColumnName> match = m_columnOptions[kPriceColumn]
            ? MatchColumnOption(name, kPriceColumn, *m_columnOptions[kPriceColumn])
            : MatchColumnName(name);
        if (match && match->column == kPriceColumn)
            return true;
    }
    return false;
}

// No header: said with the cells of the first record that has any, so that
// the user sees what was read.
bool CsvBatch::sayNoHeader(const std::vector<CsvRecord>& above)
{
    if (m_columnOptions[kPriceColumn])
        throw UsageError(Say(SheetMessage::ColumnNotInHeader,
                             {"price", ShownText(*m_columnOptions[kPriceColumn])}));
    for (const CsvRecord& record : above) {
        std::string cells;
        for (const std::string& field : record.Fields) {
            const std::string text = utf8Of(field);
            const std::string_view cell = TrimmedCell(text);
            if (!cell.empty())
                cells.append(cells.empty() ? "" : Say(SheetMessage::ListComma))
                    .append(quoted(cell));
        }
        if (cells.empty())
            continue;
        dataError(
            Say(m_fromWindow ? SheetMessage::NoHeaderFoundForWindow : SheetMessage::NoHeaderFound,
                {std::to_string(kHeaderSearch), std::to_string(record.Line), cells}));
        return false;
    }
    dataError(Say(SheetMessage::NoHeaderLine));
    return false;
}

// Finds the columns by their names, in the header's encoding where it is
// known: by --column where it names one, else by the table of names.
bool CsvBatch::matchHeader(const CsvRecord& header, const std::string& where)
{
    for (std::size_t i = 0; i < header.Fields.size(); ++i) {
        const std::string name = utf8Of(header.Fields[i]);
        m_headerNames.push_back(name);
        std::optional<ColumnName> match;
        for (std::size_t c = 0; c < kCsvColumnCount && !match; ++c) {
            if (m_columnOptions[c])
                match = MatchColumnOption(name, CsvColumn(c), *m_columnOptions[c]);
        }
        if (!match) {
            match = MatchColumnName(name);
            if (match && m_columnOptions[match->column])
                continue; // --column names another cell for it
        }
        if (!match)
            continue;
        if (m_columns[match->column]) {
            dataError(Say(SheetMessage::OnLine,
                          {where,
                           Say(SheetMessage::ColumnTwice,
                               {kEnglishColumnNames[std::size_t(match->column)]})}));
            return false;
        }
        m_columns[match->column] = i;
        if (match->column == kPriceColumn) {
            m_chineseHeader = match->chinese;
            m_headerUnit = match->unitIndex;
            m_priceName = name;
        }
    }
    for (std::size_t c = 0; c < kCsvColumnCount; ++c) {
        if (m_columnOptions[c] && !m_columns[c])
            throw UsageError(Say(SheetMessage::ColumnNotInHeader,
                                 {kEnglishColumnNames[c], ShownText(*m_columnOptions[c])}));
    }
    checkUnitOption();
    return true;
}

// --unit against a header that gives the unit: the price would be read wrong
// by a factor of ten thousand, or the option means nothing.
void CsvBatch::checkUnitOption() const
{
    if (!m_headerUnit || !m_defaults.Unit || m_fromWindow)
        return;
    const std::optional<int> given = ParseUnit(*m_defaults.Unit);
    if (!given)
        throw UsageError(Say(SheetMessage::NotAChoice,
                             {Say(SheetMessage::UnitWord), ShownText(*m_defaults.Unit)}));
    if (*given != *m_headerUnit)
        throw UsageError(Say(SheetMessage::HeaderUnitAgainstOption,
                             {m_priceName, unitWord(*m_headerUnit), *m_defaults.Unit}));
}

bool CsvBatch::readUpToTheFirstLot(RecordReader& reader, std::vector<CsvRecord>& pending)
{
    CsvRecord record;
    for (std::size_t read = 0; read < kHeaderSearch && nextRecord(reader, record); ++read) {
        if (m_fromWorkbook)
            fitToHeader(record);
        if (!hasItsFieldCount(record))
            continue;
        pending.push_back(record);
        std::vector<std::string> fields;
        for (const std::string& field : record.Fields)
            fields.push_back(utf8Of(field));
        if (RowKindOf(fields) != RowKind::Lot)
            continue;
        if (const std::optional<std::string> why = unreadColumnWithWords(fields)) {
            dataError(Say(SheetMessage::OnLine, {std::to_string(record.Line), *why}));
            return false;
        }
        return true;
    }
    return true;
}

// A column the batch does not read whose cell is, as a whole, one of the
// words of a column the sheet lacks (and no option gives): its lots would be
// calculated as if it said nothing.
std::optional<std::string>
CsvBatch::unreadColumnWithWords(const std::vector<std::string>& fields) const
{
    struct Meaning
    {
        CsvColumn column;
        std::optional<int> (*parse)(std::string_view);
        SheetMessage word;
        bool given;
    };
    const Meaning meanings[] = {
        {kTypeColumn, ParseServiceType, SheetMessage::TypeWord,
         !m_fromWindow && m_defaults.Type.has_value()},
        {kUnitColumn, ParseUnit, SheetMessage::UnitWord,
         (!m_fromWindow && m_defaults.Unit.has_value()) || m_headerUnit.has_value()},
        {kCurrencyColumn, ParseCurrency, SheetMessage::CurrencyWord,
         !m_fromWindow && m_defaults.Currency.has_value()},
    };
    for (std::size_t i = 0; i < fields.size() && i < m_headerNames.size(); ++i) {
        if (std::find(m_columns.begin(), m_columns.end(), i) != m_columns.end())
            continue;
        const std::string_view cell = TrimmedCell(fields[i]);
        for (const Meaning& meaning : meanings) {
            if (m_columns[meaning.column] || meaning.given || !meaning.parse(cell))
                continue;
            const std::string name(TrimmedCell(m_headerNames[i]));
            return Say(m_fromWindow ? SheetMessage::IgnoredColumnHasWordsForWindow
                                    : SheetMessage::IgnoredColumnHasWords,
                       {ShownText(name), ShownText(cell), Say(meaning.word),
                        kEnglishColumnNames[std::size_t(meaning.column)],
                        std::string(FirstChineseName(meaning.column))});
        }
    }
    return std::nullopt;
}

void CsvBatch::take(const CsvRecord& record)
{
    if (m_stopped)
        return;
    if (m_encoding) {
        answer(record);
        return;
    }
    bool ascii = false;
    const std::optional<Encoding> settled = settledBy(record, ascii);
    if (!settled && ascii && m_held.empty()) {
        // Answered at once while the answers are ASCII, in any encoding.
        const RowAnswer answer = answerLine(record, record.Fields, m_line);
        if (IsAscii(m_line)) {
            commit(record, answer);
            writeLine(record, m_line);
            return;
        }
    }
    const bool full = m_held.hold(record);
    if (settled)
        decide(*settled);
    else if (full)
        decide(Encoding::Utf8);
}

void CsvBatch::decide(Encoding encoding)
{
    m_encoding = encoding;
    m_codec.emplace(encoding);
    m_out.setEncoding(encoding);
    m_held.release([this](const CsvRecord& record) {
        if (!m_stopped)
            answer(record);
    });
}

bool CsvBatch::decode(const CsvRecord& record)
{
    if (record.Ascii)
        return true; // the same bytes in every encoding
    // The bytes of a record read without quotes are its fields and ASCII
    // separators: one check of them all.
    if (m_codec->isUtf8() && !record.Unquoted.empty() && LongestUtf8Character(record.Unquoted) > 0)
        return true;
    m_fields.resize(record.Fields.size());
    for (std::size_t i = 0; i < record.Fields.size(); ++i) {
        const bool valid = m_codec->isUtf8() ? LongestUtf8Character(record.Fields[i]) > 0
                                             : m_codec->toUtf8(record.Fields[i], m_fields[i]);
        if (!valid) {
            dataError(Say(SheetMessage::OnLine,
                          {std::to_string(record.Line),
                           Say(SheetMessage::NotInEncoding, {InfoOf(*m_encoding).name})}));
            return false;
        }
    }
    return true;
}

// Answers a record in the known encoding: a record that is not valid in it is
// named and skipped; a header that is not stops the batch.
void CsvBatch::answer(const CsvRecord& record)
{
    if (!decode(record)) {
        m_stopped = record.IsHeader;
        return;
    }
    const RowAnswer answer =
        answerLine(record, m_codec->isUtf8() || record.Ascii ? record.Fields : m_fields, m_line);
    commit(record, answer);
    if (m_codec->isUtf8()) {
        writeLine(record, m_line);
        return;
    }
    m_encoded.clear();
    m_codec->appendFromUtf8(m_line, m_encoded);
    writeLine(record, m_encoded);
}

void CsvBatch::writeLine(const CsvRecord& record, std::string_view line)
{
    m_out.writeRow({record, line, m_separator, m_lineHasAdded});
}

void CsvBatch::commit(const CsvRecord& record, const RowAnswer& answer)
{
    switch (answer.kind) {
    case RowKind::Lot:
        ++m_summary.lots;
        if (answer.status != kFeeStatus)
            ++m_summary.lotsWithMessage;
        m_status = WorseStatus(m_status, answer.status);
        m_sinceSubtotal.add(answer.fee, answer.unit, record.Line, m_decimalSeparator);
        break;
    case RowKind::Subtotal:
        ++m_summary.totals;
        m_beforeSubtotal.addAll(m_sinceSubtotal);
        m_sinceSubtotal.clear();
        break;
    case RowKind::Total:
        ++m_summary.totals;
        m_sinceSubtotal.clear();
        m_beforeSubtotal.clear();
        break;
    case RowKind::Blank:
        break;
    }
}

void CsvBatch::appendAdded(std::string& line, std::string_view fee, std::string_view capitals,
                           std::string_view message) const
{
    AppendCsvField(line, fee, m_separator);
    line += m_separator;
    if (m_withCapitals) {
        AppendCsvField(line, capitals, m_separator);
        line += m_separator;
    }
    AppendCsvField(line, message, m_separator);
    line += '\n';
}

RowAnswer CsvBatch::answerLine(const CsvRecord& record, const std::vector<std::string>& fields,
                               std::string& line)
{
    // A record read without quotes is written again as it was read, when
    // its fields are the ones read (not decoded into UTF-8).
    if (&fields == &record.Fields && !record.Unquoted.empty()) {
        line.assign(record.Unquoted);
    } else {
        line.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += m_separator;
            AppendCsvField(line, fields[i], m_separator);
        }
    }
    RowAnswer answer;
    // A record above the header, or a blank one with fewer cells than the
    // header, is copied as it is; a lone empty cell as "", which an empty
    // line would not be read back as.
    m_lineHasAdded = !record.AboveHeader && fields.size() >= m_fieldCount;
    if (!m_lineHasAdded) {
        line += fields.size() == 1 && fields[0].empty() ? "\"\"\n" : "\n";
        return answer;
    }
    line += m_separator;
    const AddedColumnNames& added = m_chineseHeader ? kChineseAddedColumns : kEnglishAddedColumns;
    if (record.IsHeader) {
        appendAdded(line, added.fee, added.capitals, added.message);
        return answer;
    }
    answer.kind = RowKindOf(fields);
    switch (answer.kind) {
    case RowKind::Blank:
        appendAdded(line, "", "", "");
        break;
    case RowKind::Subtotal:
        answerTotal(m_sinceSubtotal, line);
        break;
    case RowKind::Total: {
        TotalSince sinceTotal = m_beforeSubtotal;
        sinceTotal.addAll(m_sinceSubtotal);
        answerTotal(sinceTotal, line);
        break;
    }
    case RowKind::Lot:
        answerLot(record, fields, line, answer);
        break;
    }
    return answer;
}

// A total row: the sum of the fees since the previous one, or why there is none.
void CsvBatch::answerTotal(const TotalSince& since, std::string& line) const
{
    if (since.lineWithoutFee) {
        appendAdded(line, "", "",
                    Say(SheetMessage::TotalMissingFee, {std::to_string(*since.lineWithoutFee)}));
        return;
    }
    if (since.otherUnit) {
        appendAdded(line, "", "",
                    Say(SheetMessage::TotalMixedUnits,
                        {unitWord(*since.unit), unitWord(*since.otherUnit)}));
        return;
    }
    const std::string sum = since.sum.text(m_decimalSeparator);
    const int unit = since.unit.value_or(1);
    const std::optional<std::string> capitals =
        m_withCapitals ? AmountInCapitals(sum, UnitFactor(unit), m_decimalSeparator) : std::nullopt;
    const AddedColumnNames& added = m_chineseHeader ? kChineseAddedColumns : kEnglishAddedColumns;
    appendAdded(line, sum, capitals.value_or(""), added.total);
}

void CsvBatch::answerLot(const CsvRecord& record, const std::vector<std::string>& fields,
                         std::string& line, RowAnswer& answer)
{
    LotResult result;
    std::optional<std::string> capitals;
    try {
        if (!record.Cells.empty()) {
            if (const std::optional<std::string> error = errorInReadColumn(record))
                throw InvalidChoice(*error);
        }
        CellMark priceMark = CellMark::None;
        const std::string& priceCell = fields[*m_columns[kPriceColumn]];
        std::string price = numberCell(priceCell, PasteBox::Price, priceMark);
        const int priceUnit = priceMark == CellMark::Yuan ? 0 : priceMark == CellMark::Wan ? 1 : -1;
        LotValues values {std::move(price),
                          cell(fields, kTypeColumn, m_defaults.Type),
                          rowUnit(fields, priceCell, priceUnit),
                          cell(fields, kCurrencyColumn, m_defaults.Currency),
                          cell(fields, kRateColumn, m_defaults.Rate),
                          cell(fields, kDiscountColumn, m_defaults.Discount)};
        const FeeRequest request = MakeRequest(std::move(values));
        result = CalculateLot(request, m_decimalSeparator);
        answer.unit = request.UnitIndex;
        if (m_withCapitals && result.Fee)
            capitals =
                AmountInCapitals(*result.Fee, UnitFactor(request.UnitIndex), m_decimalSeparator);
    } catch (const InvalidChoice& invalid) {
        result.Message = invalid.what();
        result.Status = kMessageStatus;
    }
    // Every message counts, a discount's too: a script that checks the
    // status never takes an undiscounted fee for the discounted one.
    answer.status =
        result.Message.empty() ? result.Status : WorseStatus(result.Status, kMessageStatus);
    answer.fee = result.Fee;
    appendAdded(line, result.Fee.value_or(""), capitals.value_or(""), result.Message);
}

std::string CsvBatch::numberCell(const std::string& cell, PasteBox box, CellMark& mark)
{
    mark = CellMark::None;
    // A cell that holds a tab or a line break is no figure (and find_first_of
    // would look each byte up in the set).
    if (std::any_of(cell.begin(), cell.end(),
                    [](char c) { return c == '\t' || c == '\r' || c == '\n'; }))
        return cell;
    const std::optional<CellFigure> figure = FigureOfCell(cell, m_decimalSeparator, m_scratch);
    if (!figure)
        return cell;
    const bool taken = figure->mark == CellMark::None || (figure->mark == CellMark::Yuan) ||
        (figure->mark == CellMark::Wan && box == PasteBox::Price) ||
        (figure->mark == CellMark::Percent && box == PasteBox::Discount);
    if (!taken)
        return cell;
    mark = figure->mark;
    return std::string(figure->figure);
}

// A workbook's error value (#VALUE!, #REF!) in a column that is read: the
// lot cannot be known.
std::optional<std::string> CsvBatch::errorInReadColumn(const CsvRecord& record) const
{
    for (const std::optional<std::size_t>& column : m_columns) {
        if (column && *column < record.Cells.size() &&
            record.Cells[*column].kind == CellKind::Error)
            return Say(SheetMessage::ErrorValue,
                       {ColumnLetters(*column) + std::to_string(record.Line),
                        ShownText(record.Fields[*column])});
    }
    return std::nullopt;
}

// A row's value of a column: an empty cell takes the option's value.
std::optional<std::string> CsvBatch::cell(const std::vector<std::string>& fields, CsvColumn column,
                                          const std::optional<std::string>& fallback)
{
    if (!m_columns[column])
        return fallback;
    const std::string& text = fields[*m_columns[column]];
    if (text.empty())
        return fallback;
    if (column == kRateColumn || column == kDiscountColumn) {
        CellMark mark;
        return numberCell(text, column == kRateColumn ? PasteBox::Rate : PasteBox::Discount, mark);
    }
    return text;
}

// A unit that disagrees with another is refused in its row: the price would
// be read wrong by a factor of ten thousand. (Units are indices here, -1 for
// none: GCC 12 takes optional ints for uninitialised.)
std::optional<std::string> CsvBatch::rowUnit(const std::vector<std::string>& fields,
                                             const std::string& priceCell, int priceUnit)
{
    const bool unitCellGiven = m_columns[kUnitColumn] && !fields[*m_columns[kUnitColumn]].empty();
    const std::string unitCell = unitCellGiven ? fields[*m_columns[kUnitColumn]] : std::string();
    const int named = unitCellGiven ? ParseUnit(unitCell).value_or(-1) : -1;
    const auto price = [&priceCell] { return ShownText(TrimmedCell(priceCell)); };
    if (m_headerUnit) {
        const int headerUnit = *m_headerUnit;
        if (unitCellGiven && named < 0)
            throw InvalidChoice(
                Say(SheetMessage::NotAChoice, {Say(SheetMessage::UnitWord), ShownText(unitCell)}));
        if (named >= 0 && named != headerUnit)
            throw InvalidChoice(Say(SheetMessage::RowUnitAgainstHeader,
                                    {ShownText(unitCell), unitWord(headerUnit), m_priceName}));
        if (priceUnit >= 0 && priceUnit != headerUnit)
            throw InvalidChoice(
                Say(SheetMessage::CellUnitAgainstHeader,
                    {price(), unitWord(priceUnit), m_priceName, unitWord(headerUnit)}));
        return std::string(kUnitOptions[std::size_t(headerUnit)]);
    }
    if (priceUnit < 0)
        return cell(fields, kUnitColumn, m_defaults.Unit);
    if (unitCellGiven) {
        if (named < 0)
            return unitCell; // named by MakeRequest
        if (named != priceUnit)
            throw InvalidChoice(Say(SheetMessage::CellUnitAgainstUnitCell,
                                    {price(), unitWord(priceUnit), ShownText(unitCell)}));
    } else if (m_defaults.Unit && !m_fromWindow) {
        const int given = ParseUnit(*m_defaults.Unit).value_or(-1);
        if (given >= 0 && given != priceUnit)
            throw InvalidChoice(Say(SheetMessage::CellUnitAgainstOption,
                                    {price(), unitWord(priceUnit), ShownText(*m_defaults.Unit)}));
    }
    return std::string(kUnitOptions[std::size_t(priceUnit)]);
}

} // namespace

BatchSummary CalculateCsv(Input& input, const std::string& inputName,
                          std::optional<Encoding> encoding, const CsvBatchOptions& options,
                          AnswerSink& out, const BatchDiagnostics& diagnose)
{
    // Rows are answered as they are read: the answers so far go out before a
    // read that may wait for more.
    input.setBeforeReading([&out] { out.flush(); });
    CsvBatch batch(options, out, diagnose);
    batch.begin(input, inputName, encoding);
    while (batch.step(std::numeric_limits<std::uint64_t>::max()))
        ;
    input.setBeforeReading(nullptr);
    return batch.summary();
}

// The options and the diagnostics that the batch refers to, kept with it.
struct CsvBatchRun::State
{
    State(const CsvBatchOptions& given, AnswerSink& out, BatchDiagnostics said)
        : options(given), diagnose(std::move(said)), batch(options, out, diagnose)
    { }
    const CsvBatchOptions options;
    const BatchDiagnostics diagnose;
    CsvBatch batch;
};

CsvBatchRun::CsvBatchRun(Input& input, const std::string& inputName,
                         std::optional<Encoding> encoding, const CsvBatchOptions& options,
                         AnswerSink& out, BatchDiagnostics diagnose)
    : m_state(std::make_unique<State>(options, out, std::move(diagnose)))
{
    m_state->batch.begin(input, inputName, encoding);
}

CsvBatchRun::~CsvBatchRun() = default;

bool CsvBatchRun::step(std::uint64_t records)
{
    return m_state->batch.step(records);
}

BatchSummary CsvBatchRun::summary() const
{
    return m_state->batch.summary();
}
