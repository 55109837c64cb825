#include "cli/options.h"

#include "cli/choices.h"
#include "cli/csv.h"
#include "cli/exit_status.h"
#include "cli/program.h"
#include "cli/shown_text.h"
#include "fee/fee.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A decimal separator cannot be a byte that a number text may hold, nor one
// that a terminal or a CSV reader would take for something else.
bool isSeparator(const std::string& value)
{
    if (value.size() != 1)
        return false;
    const char c = value[0];
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') &&
        std::string_view("+-eE\"'").find(c) == std::string_view::npos;
}

void setSeparator(Options& options, std::string value)
{
    if (!isSeparator(value))
        throw UsageError("--separator takes one printable ASCII character that is not a "
                         "digit, + - e E or a quote, not '" +
                         ShownText(value) + "'");
    options.Separator = value[0];
}

void setEncoding(Options& options, std::string value)
{
    options.CsvEncoding = ParseEncoding(value);
    if (!options.CsvEncoding)
        throw UsageError("--encoding takes " + EncodingOptions() + ", not '" + ShownText(value) +
                         "'");
}

// Every option: its name, whether it takes a value, and where that goes.
struct OptionSpec
{
    std::string_view name;
    bool takesValue;
    void (*apply)(Options& options, std::string value);
};

constexpr OptionSpec kOptionTable[] = {
    {"type", true, [](Options& o, std::string v) { o.Lot.Type = std::move(v); }},
    {"unit", true, [](Options& o, std::string v) { o.Lot.Unit = std::move(v); }},
    {"currency", true, [](Options& o, std::string v) { o.Lot.Currency = std::move(v); }},
    {"rate", true, [](Options& o, std::string v) { o.Lot.Rate = std::move(v); }},
    {"discount", true, [](Options& o, std::string v) { o.Lot.Discount = std::move(v); }},
    {"separator", true, setSeparator},
    {"csv", true, [](Options& o, std::string v) { o.CsvFile = std::move(v); }},
    {"encoding", true, setEncoding},
    {"explain", false, [](Options& o, std::string) { o.Explain = true; }},
    {"capitals", false, [](Options& o, std::string) { o.Capitals = true; }},
    {"help", false, [](Options& o, std::string) { o.Help = true; }},
    {"version", false, [](Options& o, std::string) { o.Version = true; }},
};

// The option `name` stands for: its own, or the one option it begins, as
// getopt_long takes any unambiguous prefix. Throws UsageError for a name that
// is none or several.
const OptionSpec& findOption(std::string_view name)
{
    std::vector<const OptionSpec*> candidates;
    for (const OptionSpec& option : kOptionTable) {
        if (option.name == name)
            return option;
        if (option.name.starts_with(name))
            candidates.push_back(&option);
    }
    if (candidates.empty())
        throw UsageError("unknown option --" + ShownText(name));
    if (candidates.size() > 1) {
        std::string names;
        for (const OptionSpec* option : candidates)
            names.append(names.empty() ? "" : ", ").append("--").append(option->name);
        throw UsageError("option --" + ShownText(name) + " is ambiguous: " + names);
    }
    return *candidates.front();
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "-h") {
            options.Help = true;
            continue;
        }
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            if (options.Lot.Price)
                throw UsageError("more than one price: '" + ShownText(*options.Lot.Price) +
                                 "' and '" + ShownText(argument) + "'");
            options.Lot.Price = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = std::string_view(argument).substr(2);
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            inlineValue = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
        }
        const OptionSpec& option = findOption(name);
        if (!option.takesValue) {
            if (inlineValue)
                throw UsageError("--" + std::string(option.name) + " takes no value");
            option.apply(options, {});
        } else if (inlineValue) {
            option.apply(options, std::move(*inlineValue));
        } else if (i + 1 < arguments.size()) {
            option.apply(options, arguments[++i]);
        } else {
            throw UsageError("--" + std::string(option.name) + " needs a value");
        }
    }
    return options;
}

namespace {

// "a|b|c" of a list of names.
template<std::size_t N> std::string joined(const std::array<std::string_view, N>& names)
{
    std::string text;
    for (const std::string_view name : names)
        text.append(text.empty() ? "" : "|").append(name);
    return text;
}

// `text` with each "@KEY@" of `values` replaced by its value.
std::string substituted(std::string text,
                        std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    for (const auto& [key, value] : values) {
        const std::string marker = std::string(1, '@').append(key).append(1, '@');
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// The exit statuses, one per line, and the order in which those of a batch win.
std::string exitStatusLines()
{
    std::string lines;
    std::vector<const ExitStatus*> batchOrder;
    for (const ExitStatus& status : kExitStatuses) {
        const std::string code = std::to_string(status.code);
        lines +=
            "  " + code + std::string(4 - code.size(), ' ') + std::string(status.meaning) + "\n";
        if (status.batchRank > 0)
            batchOrder.push_back(&status);
    }
    std::sort(batchOrder.begin(), batchOrder.end(),
              [](const ExitStatus* a, const ExitStatus* b) { return a->batchRank > b->batchRank; });
    std::string order;
    for (const ExitStatus* status : batchOrder)
        order += (order.empty() ? "" : ", ") + std::to_string(status->code);
    return lines + "With --csv, the first of " + order + " that applies.\n";
}

std::string buildUsageText()
{
    const FeeRequest defaults;
    const auto index = [](int value) { return std::size_t(value); };
    return substituted(
        R"(usage: @NAME@ [OPTIONS] PRICE
       @NAME@ [OPTIONS] --csv FILE

Calculates the service fee of a tender agency on a winning bid, as the window
中标服务费计算 does, and prints the fee text exactly as the window shows it.

  PRICE               the winning-bid price in the chosen unit
  --type TYPE         @TYPES@, or @TYPE_NAMES@ (@TYPE@)
  --unit UNIT         @UNITS@, or @UNIT_NAMES@ (@UNIT@: @UNIT_NAME@)
  --currency CUR      @CURRENCIES@, or @CURRENCY_NAMES@ (@CURRENCY@)
  --rate TEXT         renminbi per 100 units of the currency
                      (the window's preset: @USD_RATE@ for @USD@, @EUR_RATE@ for @EUR@)
  --discount TEXT     the percentage of the fee that is charged (no discount)
  --separator C       the decimal separator (the locale's, LC_NUMERIC): one
                      printable ASCII character, not a digit, + - e E or a quote
  --explain           print the calculation step by step (one lot only),
                      ending with the fee in yuan in capitals (大写)
  --csv FILE          calculate one lot per row of a CSV file (- for standard
                      input): a header with price and optional columns type,
                      unit, currency, rate, discount (an empty cell takes the
                      option's value; an empty price is an error); prints the
                      rows with fee and message; lines may end in LF, CRLF or
                      CR; fields are separated by tabs when the header has
                      tabs and no comma; a record longer than @RECORD_LIMIT@ bytes is
                      named and skipped
  --capitals          with --csv, a column capitals after fee: the fee in
                      yuan in capitals (大写), empty where there is none
  --encoding ENC      the CSV's encoding: @ENCODINGS@
                      (GB18030 includes GBK); without it a byte-order mark
                      decides, else the first row that is not valid UTF-8
                      (GB18030) or holds Chinese in UTF-8 (UTF-8), else UTF-8;
                      the output is in the input's encoding, with its
                      byte-order mark
  --help              print this text
  --version           print the program's name and version

Messages go to standard error in the window's words. Exit status:
@EXIT_STATUSES@)",
        {
            {"NAME", std::string(kProgramName)},
            {"TYPES", joined(kServiceTypeOptions)},
            {"TYPE_NAMES", joined(kServiceTypeNames)},
            {"TYPE", std::string(kServiceTypeOptions[index(defaults.ServiceType)])},
            {"UNITS", joined(kUnitOptions)},
            {"UNIT_NAMES", joined(kUnitNames)},
            {"UNIT", std::string(kUnitOptions[index(defaults.UnitIndex)])},
            {"UNIT_NAME", std::string(kUnitNames[index(defaults.UnitIndex)])},
            {"CURRENCIES", joined(kCurrencyOptions)},
            {"CURRENCY_NAMES", joined(kCurrencyNames)},
            {"CURRENCY", std::string(kCurrencyOptions[index(defaults.CurrencyIndex)])},
            {"USD_RATE", std::string(kRatePresets[1])},
            {"USD", std::string(kCurrencyOptions[1])},
            {"EUR_RATE", std::string(kRatePresets[2])},
            {"EUR", std::string(kCurrencyOptions[2])},
            {"ENCODINGS", EncodingOptions()},
            {"RECORD_LIMIT", std::to_string(kRecordLimit)},
            {"EXIT_STATUSES", exitStatusLines()},
        });
}

} // namespace

const std::string& UsageText()
{
    static const std::string text = buildUsageText();
    return text;
}
