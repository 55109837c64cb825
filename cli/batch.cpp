#include "cli/batch.h"

#include "cli/choices.h"
#include "cli/column_names.h"
#include "cli/csv.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/program.h"
#include "cli/utf8.h"
#include "common/pasted_cell.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The name of a unit in the language of the messages.
std::string unitWord(int unit)
{
    return std::string(MessageLanguage() == HelpLanguage::Chinese
                           ? kUnitNames[std::size_t(unit)]
                           : kUnitOptions[std::size_t(unit)]);
}

// Output held while the encoding is not known, as the bytes of its records.
constexpr std::size_t kHoldLimit = 1024 * 1024;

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

std::size_t sizeOf(const CsvRecord& record)
{
    std::size_t size = record.Fields.size();
    for (const std::string& field : record.Fields)
        size += field.size();
    return size;
}

// One CSV of lots: its header, its rows, and its encoding as far as it is
// known. Rows are answered as they come; from the first answer that is not
// ASCII until the encoding is known they are held, so that the same bytes
// get the same answer from a file and from a pipe.
class CsvBatch
{
public:
    CsvBatch(const LotValues& defaults, char decimalSeparator, bool withCapitals, Output& out,
             std::ostream& errors)
        : m_defaults(defaults), m_decimalSeparator(decimalSeparator), m_withCapitals(withCapitals),
          m_out(out), m_errors(errors)
    { }

    int run(Input& input, std::optional<Encoding> given);

private:
    bool readHeader(CsvReader& reader);
    bool matchHeader(const CsvRecord& header, const std::string& where);
    // The text of a price, rate or discount cell: what a paste of it into
    // the window puts in, but a cell of several lines or with a tab as it is.
    std::string numberCell(const std::string& cell) const;
    std::optional<std::string> cell(const std::vector<std::string>& fields, CsvColumn column,
                                    const std::optional<std::string>& fallback) const;
    // The unit of a row under a header that gives the price's unit.
    std::optional<std::string> rowUnit(const std::vector<std::string>& fields) const;
    void take(const CsvRecord& record);
    void decide(Encoding encoding);
    void answer(const CsvRecord& record);
    // The answer of a record whose fields are in UTF-8, in UTF-8; its status.
    int answerLine(const CsvRecord& record, const std::vector<std::string>& fields,
                   std::string& line);
    void dataError(const std::string& why);

    const LotValues& m_defaults;
    const char m_decimalSeparator;
    const bool m_withCapitals; // a column of the fee in capitals after the fee
    Output& m_out;
    std::ostream& m_errors;
    int m_status = kFeeStatus;
    bool m_stopped = false; // nothing more is answered

    char m_separator = ',';
    std::size_t m_fieldCount = 0;
    std::array<std::optional<std::size_t>, kCsvColumnCount> m_columns;
    bool m_chineseHeader = false; // the price column has a Chinese name
    std::optional<int> m_headerUnit; // the unit the price column's name gives
    std::string m_priceName; // the price column's name, as it reads

    std::optional<Encoding> m_encoding;
    std::optional<TextCodec> m_codec;
    std::vector<CsvRecord> m_held;
    std::size_t m_heldSize = 0;

    // Reused from record to record.
    std::vector<std::string> m_fields;
    std::string m_line;
    std::string m_encoded;
};

void CsvBatch::dataError(const std::string& why)
{
    PrintDiagnostic(m_errors, why);
    m_status = WorseStatus(m_status, kDataErrorStatus);
}

int CsvBatch::run(Input& input, std::optional<Encoding> given)
{
    const std::optional<Encoding> marked = readMark(input, given);
    if (const std::optional<Encoding> known = marked ? marked : given) {
        if (*known == Encoding::Utf16Le || *known == Encoding::Utf16Be)
            input.decodeUtf16(*known == Encoding::Utf16Be);
        decide(*known); // nothing is held yet: this writes nothing
    }
    if (marked)
        m_out.write(InfoOf(*marked).mark);
    CsvReader reader(input);
    m_separator = reader.nextSeparator();
    reader.setSeparator(m_separator);
    if (!readHeader(reader))
        return m_status;

    CsvRecord record;
    std::string error;
    while (!m_stopped && reader.next(record, error)) {
        if (!error.empty()) {
            dataError(error);
        } else if (record.Fields.size() != m_fieldCount) {
            dataError(
                Say(Message::OnLine,
                    {std::to_string(record.Line),
                     Say(Message::FieldCount,
                         {std::to_string(record.Fields.size()), std::to_string(m_fieldCount)})}));
        } else {
            take(record);
        }
    }
    if (!m_encoding)
        decide(Encoding::Utf8);
    return m_status;
}

// The header: the first line that is valid CSV, with a price column.
bool CsvBatch::readHeader(CsvReader& reader)
{
    CsvRecord header;
    std::string error;
    for (;;) {
        if (!reader.next(header, error)) {
            dataError(Say(Message::NoHeaderLine));
            return false;
        }
        if (error.empty())
            break;
        dataError(error);
    }
    const std::string where = std::to_string(header.Line);
    if (!m_encoding) {
        for (const std::string& field : header.Fields) {
            if (field.find('\0') != std::string::npos) {
                dataError(Say(Message::OnLine, {where, Say(Message::HeaderHasNul)}));
                return false;
            }
        }
        // The names are read in the encoding the header's own bytes settle.
        bool ascii = false;
        if (const std::optional<Encoding> settled = settledBy(header, ascii))
            decide(*settled);
    }
    if (!matchHeader(header, where))
        return false;
    header.IsHeader = true;
    m_fieldCount = header.Fields.size();
    take(header);
    return true;
}

// Finds the columns by their names, in the header's encoding where it is known.
bool CsvBatch::matchHeader(const CsvRecord& header, const std::string& where)
{
    std::string name;
    for (std::size_t i = 0; i < header.Fields.size(); ++i) {
        name = header.Fields[i];
        if (m_codec && !m_codec->toUtf8(header.Fields[i], name))
            continue; // answer() names the bytes
        const std::optional<ColumnName> match = MatchColumnName(name);
        if (!match)
            continue;
        if (m_columns[match->column]) {
            dataError(Say(
                Message::OnLine,
                {where,
                 Say(Message::ColumnTwice, {kEnglishColumnNames[std::size_t(match->column)]})}));
            return false;
        }
        m_columns[match->column] = i;
        if (match->column == kPriceColumn) {
            m_chineseHeader = match->chinese;
            m_headerUnit = match->unitIndex;
            m_priceName = name;
        }
    }
    if (!m_columns[kPriceColumn]) {
        dataError(Say(Message::OnLine, {where, Say(Message::NoPriceColumn)}));
        return false;
    }
    if (m_headerUnit && m_defaults.Unit) {
        const std::optional<int> given = ParseUnit(*m_defaults.Unit);
        if (given && *given != *m_headerUnit)
            throw UsageError(Say(Message::HeaderUnitAgainstOption,
                                 {m_priceName, unitWord(*m_headerUnit), *m_defaults.Unit}));
    }
    return true;
}

void CsvBatch::take(const CsvRecord& record)
{
    if (m_encoding) {
        answer(record);
        return;
    }
    bool ascii = false;
    const std::optional<Encoding> settled = settledBy(record, ascii);
    if (!settled && ascii && m_held.empty()) {
        // Answered at once while the answers are ASCII, in any encoding.
        const int status = answerLine(record, record.Fields, m_line);
        if (IsAscii(m_line)) {
            m_status = WorseStatus(m_status, status);
            m_out.write(m_line);
            return;
        }
    }
    m_held.push_back(record);
    m_heldSize += sizeOf(record);
    if (settled)
        decide(*settled);
    else if (m_heldSize >= kHoldLimit)
        decide(Encoding::Utf8);
}

void CsvBatch::decide(Encoding encoding)
{
    m_encoding = encoding;
    m_codec.emplace(encoding);
    m_out.setEncoding(encoding);
    for (const CsvRecord& record : m_held) {
        if (!m_stopped)
            answer(record);
    }
    m_held.clear();
    m_heldSize = 0;
}

// Answers a record in the known encoding: a record that is not valid in it is
// named and skipped; a header that is not stops the batch.
void CsvBatch::answer(const CsvRecord& record)
{
    m_fields.resize(record.Fields.size());
    for (std::size_t i = 0; i < record.Fields.size(); ++i) {
        const bool valid = m_codec->isUtf8() ? LongestUtf8Character(record.Fields[i]) > 0
                                             : m_codec->toUtf8(record.Fields[i], m_fields[i]);
        if (!valid) {
            dataError(Say(Message::OnLine,
                          {std::to_string(record.Line),
                           Say(Message::NotInEncoding, {InfoOf(*m_encoding).name})}));
            m_stopped = record.IsHeader;
            return;
        }
    }
    const int status = answerLine(record, m_codec->isUtf8() ? record.Fields : m_fields, m_line);
    m_status = WorseStatus(m_status, status);
    if (m_codec->isUtf8()) {
        m_out.write(m_line);
        return;
    }
    m_encoded.clear();
    m_codec->appendFromUtf8(m_line, m_encoded);
    m_out.write(m_encoded);
}

int CsvBatch::answerLine(const CsvRecord& record, const std::vector<std::string>& fields,
                         std::string& line)
{
    line.clear();
    for (const std::string& field : fields) {
        AppendCsvField(line, field, m_separator);
        line += m_separator;
    }
    if (record.IsHeader) {
        const AddedColumnNames& added =
            m_chineseHeader ? kChineseAddedColumns : kEnglishAddedColumns;
        AppendCsvField(line, added.fee, m_separator);
        line += m_separator;
        if (m_withCapitals) {
            AppendCsvField(line, added.capitals, m_separator);
            line += m_separator;
        }
        AppendCsvField(line, added.message, m_separator);
        line += '\n';
        return kFeeStatus;
    }
    LotResult result;
    std::optional<std::string> capitals;
    try {
        const LotValues values {cell(fields, kPriceColumn, m_defaults.Price),
                                cell(fields, kTypeColumn, m_defaults.Type),
                                rowUnit(fields),
                                cell(fields, kCurrencyColumn, m_defaults.Currency),
                                cell(fields, kRateColumn, m_defaults.Rate),
                                cell(fields, kDiscountColumn, m_defaults.Discount)};
        const FeeRequest request = MakeRequest(values);
        result = CalculateLot(request, m_decimalSeparator);
        if (m_withCapitals && result.Fee)
            capitals =
                AmountInCapitals(*result.Fee, UnitFactor(request.UnitIndex), m_decimalSeparator);
    } catch (const InvalidChoice& invalid) {
        result.Message = invalid.what();
        result.Status = kMessageStatus;
    }
    AppendCsvField(line, result.Fee.value_or(""), m_separator);
    line += m_separator;
    if (m_withCapitals) {
        line += capitals.value_or("");
        line += m_separator;
    }
    AppendCsvField(line, result.Message, m_separator);
    line += '\n';
    return result.Status;
}

std::string CsvBatch::numberCell(const std::string& cell) const
{
    if (cell.find_first_of("\t\r\n") != std::string::npos)
        return cell;
    return PastedText(cell, m_decimalSeparator);
}

// A row's value of a column: an empty cell takes the option's value, but an
// empty price is a price.
std::optional<std::string> CsvBatch::cell(const std::vector<std::string>& fields, CsvColumn column,
                                          const std::optional<std::string>& fallback) const
{
    if (!m_columns[column])
        return fallback;
    const std::string& text = fields[*m_columns[column]];
    if (column != kPriceColumn && text.empty())
        return fallback;
    if (column == kPriceColumn || column == kRateColumn || column == kDiscountColumn)
        return numberCell(text);
    return text;
}

// A unit cell that names another unit than the price column's is refused:
// the price would be read wrong by a factor of ten thousand.
std::optional<std::string> CsvBatch::rowUnit(const std::vector<std::string>& fields) const
{
    std::optional<std::string> unit = cell(fields, kUnitColumn, m_defaults.Unit);
    if (!m_headerUnit)
        return unit;
    if (unit && m_columns[kUnitColumn] && !fields[*m_columns[kUnitColumn]].empty()) {
        const std::optional<int> named = ParseUnit(*unit);
        if (named && *named != *m_headerUnit)
            throw InvalidChoice(
                Say(Message::RowUnitAgainstHeader, {*unit, unitWord(*m_headerUnit), m_priceName}));
    }
    return std::string(kUnitOptions[std::size_t(*m_headerUnit)]);
}

} // namespace

int CalculateCsv(Input& input, std::optional<Encoding> encoding, const LotValues& defaults,
                 char decimalSeparator, bool withCapitals, Output& out, std::ostream& errors)
{
    // Rows are answered as they are read: the answers so far go out before a
    // read that may wait for more.
    input.setBeforeReading([&out] { out.flush(); });
    const int status =
        CsvBatch(defaults, decimalSeparator, withCapitals, out, errors).run(input, encoding);
    input.setBeforeReading(nullptr);
    return status;
}
