#include "cli/batch.h"

#include "cli/csv.h"
#include "cli/exit_status.h"
#include "cli/program.h"
#include "cli/shown_text.h"

#include <array>
#include <memory>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kGb18030Mark = "\x84\x31\x95\x33";

enum Column { kPrice, kType, kUnit, kCurrency, kRate, kDiscount, kColumnCount };
constexpr std::array<const char*, kColumnCount> kColumnNames {"price",    "type", "unit",
                                                              "currency", "rate", "discount"};

// The fields of a record as they are written back, each followed by a comma.
void appendFields(std::string& line, const std::vector<std::string>& fields)
{
    for (const std::string& field : fields) {
        AppendCsvField(line, field);
        line += ',';
    }
}

// The encoding of the input, taking its byte-order mark; the mark is written
// back at the start of the output.
Encoding readEncoding(Input& input, std::optional<Encoding> given, std::string& mark)
{
    if (given != Encoding::Gb18030 && input.skipPrefix(kUtf8Mark)) {
        mark = kUtf8Mark;
        return Encoding::Utf8;
    }
    if (given != Encoding::Utf8 && input.skipPrefix(kGb18030Mark)) {
        mark = kGb18030Mark;
        return Encoding::Gb18030;
    }
    if (given)
        return *given;
    return input.looksLikeUtf8() ? Encoding::Utf8 : Encoding::Gb18030;
}

} // namespace

int CalculateCsv(Input& input, std::optional<Encoding> encoding, const LotValues& defaults,
                 char decimalSeparator, Output& out, std::ostream& errors)
{
    std::string line; // a record as it is written (first the byte-order mark), reused
    const bool gb18030 = readEncoding(input, encoding, line) == Encoding::Gb18030;
    const std::unique_ptr<Gb18030> converter(gb18030 ? new Gb18030 : nullptr);

    CsvReader reader(input);
    CsvRecord header;
    std::string error;
    int status = kFeeStatus;
    const auto dataError = [&](const std::string& why) {
        PrintDiagnostic(errors, why);
        status = WorseStatus(status, EX_DATAERR);
    };
    // The header: the first line that is valid CSV.
    for (;;) {
        if (!reader.next(header, error)) {
            dataError("the CSV has no header line");
            return status;
        }
        if (error.empty())
            break;
        dataError(error);
    }
    const std::string where = "line " + std::to_string(header.Line) + ": ";
    std::array<std::optional<std::size_t>, kColumnCount> columns;
    for (std::size_t i = 0; i < header.Fields.size(); ++i) {
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            if (header.Fields[i] != kColumnNames[c])
                continue;
            if (columns[c]) {
                dataError(where + "the header has the column " + kColumnNames[c] + " twice");
                return status;
            }
            columns[c] = i;
        }
    }
    if (!columns[kPrice]) {
        dataError(where + "the header has no price column");
        return status;
    }
    appendFields(line, header.Fields);
    line += "fee,message\n";
    out.write(line);

    CsvRecord record;
    std::vector<std::string> decoded; // a GB18030 record's fields in UTF-8, reused
    std::string utf8;
    while (reader.next(record, error)) {
        if (!error.empty()) {
            dataError(error);
            continue;
        }
        if (record.Fields.size() != header.Fields.size()) {
            dataError("line " + std::to_string(record.Line) + ": " +
                      std::to_string(record.Fields.size()) + " fields where the header has " +
                      std::to_string(header.Fields.size()));
            continue;
        }
        bool valid = true;
        if (gb18030) {
            decoded.resize(record.Fields.size());
            for (std::size_t i = 0; valid && i < record.Fields.size(); ++i)
                valid = converter->toUtf8(record.Fields[i], decoded[i]);
        }
        if (!valid) {
            dataError("line " + std::to_string(record.Line) + ": bytes that are not GB18030");
            continue;
        }
        const std::vector<std::string>& fields = gb18030 ? decoded : record.Fields;
        // An empty cell takes the option's value, but an empty price is a price.
        const auto cell = [&](Column column, const std::optional<std::string>& fallback) {
            if (columns[column] && (column == kPrice || !fields[*columns[column]].empty()))
                return std::optional<std::string>(fields[*columns[column]]);
            return fallback;
        };
        const LotValues values {cell(kPrice, defaults.Price), cell(kType, defaults.Type),
                                cell(kUnit, defaults.Unit),   cell(kCurrency, defaults.Currency),
                                cell(kRate, defaults.Rate),   cell(kDiscount, defaults.Discount)};
        LotResult result;
        try {
            result = CalculateLot(MakeRequest(values), decimalSeparator);
        } catch (const InvalidChoice& invalid) {
            result.Message = invalid.what();
            result.Status = kMessageStatus;
        }
        status = WorseStatus(status, result.Status);

        line.clear();
        appendFields(line, record.Fields);
        AppendCsvField(line, result.Fee.value_or(""));
        line += ',';
        if (gb18030) {
            utf8.clear();
            AppendCsvField(utf8, result.Message);
            converter->appendFromUtf8(utf8, line);
        } else {
            AppendCsvField(line, result.Message);
        }
        line += '\n';
        out.write(line);
    }
    return status;
}
