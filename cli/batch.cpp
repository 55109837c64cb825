#include "cli/batch.h"

#include "cli/csv.h"

#include <array>
#include <optional>

namespace {

constexpr int kDataError = 65;

enum Column { kPrice, kType, kUnit, kCurrency, kRate, kDiscount, kColumnCount };
constexpr std::array<const char*, kColumnCount> kColumnNames {"price",    "type", "unit",
                                                              "currency", "rate", "discount"};

void writeRecord(std::ostream& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        out << (i ? "," : "") << CsvField(fields[i]);
    out << "\n";
}

} // namespace

int CalculateCsv(const std::string& csv, const LotValues& defaults, char decimalSeparator,
                 std::ostream& out, std::ostream& errors)
{
    CsvReader reader(csv);
    CsvRecord header;
    std::string error;
    int status = 0;
    // The header: the first line that is valid CSV.
    for (;;) {
        if (!reader.next(header, error)) {
            errors << "zhongbiaofei-calc: the CSV has no header line\n";
            return kDataError;
        }
        if (error.empty())
            break;
        errors << error << "\n";
        status = kDataError;
    }
    std::array<std::optional<std::size_t>, kColumnCount> columns;
    for (std::size_t i = 0; i < header.Fields.size(); ++i) {
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            if (header.Fields[i] == kColumnNames[c])
                columns[c] = i;
        }
    }
    if (!columns[kPrice]) {
        errors << "zhongbiaofei-calc: line " << header.Line << ": the header has no price column\n";
        return kDataError;
    }
    std::vector<std::string> fields = header.Fields;
    fields.insert(fields.end(), {"fee", "message"});
    writeRecord(out, fields);

    CsvRecord record;
    while (reader.next(record, error)) {
        if (!error.empty()) {
            errors << "zhongbiaofei-calc: " << error << "\n";
            status = kDataError;
            continue;
        }
        if (record.Fields.size() != header.Fields.size()) {
            errors << "zhongbiaofei-calc: line " << record.Line << ": " << record.Fields.size()
                   << " fields where the header has " << header.Fields.size() << "\n";
            status = kDataError;
            continue;
        }
        // A cell given overrides the option; an empty one takes it.
        const auto cell = [&](Column column, const std::optional<std::string>& fallback) {
            if (columns[column] && !record.Fields[*columns[column]].empty())
                return std::optional<std::string>(record.Fields[*columns[column]]);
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
        }
        fields = record.Fields;
        fields.push_back(result.Fee.value_or(""));
        fields.push_back(result.Message);
        writeRecord(out, fields);
    }
    return status;
}
