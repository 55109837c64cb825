#include "cli/run_calculator.h"

#include "cli/batch.h"
#include "cli/explain.h"
#include "cli/lot.h"
#include "cli/options.h"

#include <clocale>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

constexpr int kUsageError = 64;
constexpr int kNoInput = 66;

// The locale's decimal separator (LC_NUMERIC) when it is one single-byte
// character, '.' otherwise.
char localeSeparator()
{
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    const char separator = point && std::strlen(point) == 1 ? point[0] : '.';
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

int usageError(std::ostream& errors, const std::string& why)
{
    errors << "zhongbiaofei-calc: " << why << "\n\n" << UsageText();
    return kUsageError;
}

} // namespace

int RunCalculator(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& errors)
{
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& error) {
        return usageError(errors, error.what());
    }
    if (options.Help) {
        out << UsageText();
        return 0;
    }
    FillFeeRates();
    const char separator = options.Separator.value_or(localeSeparator());

    if (options.CsvFile) {
        if (options.Lot.Price)
            return usageError(errors, "a price and --csv together");
        std::string csv;
        if (*options.CsvFile == "-") {
            csv.assign(std::istreambuf_iterator<char>(in), {});
        } else {
            std::ifstream file(*options.CsvFile, std::ios::binary);
            if (!file) {
                errors << "zhongbiaofei-calc: cannot read " << *options.CsvFile << ": "
                       << std::strerror(errno) << "\n";
                return kNoInput;
            }
            csv.assign(std::istreambuf_iterator<char>(file), {});
        }
        return CalculateCsv(csv, options.Lot, separator, out, errors);
    }

    if (!options.Lot.Price)
        return usageError(errors, "no price");
    FeeRequest request;
    try {
        request = MakeRequest(options.Lot);
    } catch (const InvalidChoice& invalid) {
        return usageError(errors, invalid.what());
    }
    FeeExplanation explanation;
    const LotResult result = CalculateLot(request, separator, &explanation);
    if (!result.Message.empty())
        errors << result.Message << "\n";
    if (options.Explain)
        PrintExplanation(out, request, explanation, result, separator);
    else if (result.Fee)
        out << *result.Fee << "\n";
    return result.Status;
}
