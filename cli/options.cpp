#include "cli/options.h"

#include "cli/choices.h"
#include "cli/shown_text.h"
#include "fee/fee.h"

#include <array>
#include <string_view>
#include <utility>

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
        throw UsageError("--encoding takes utf-8 or gb18030, not '" + ShownText(value) + "'");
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
    {"help", false, [](Options& o, std::string) { o.Help = true; }},
    {"version", false, [](Options& o, std::string) { o.Version = true; }},
};

const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& option : kOptionTable) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        const OptionSpec* option = findOption(name);
        if (!option)
            throw UsageError("unknown option --" + ShownText(name));
        if (!option->takesValue) {
            if (inlineValue)
                throw UsageError("--" + std::string(name) + " takes no value");
            option->apply(options, {});
        } else if (inlineValue) {
            option->apply(options, std::move(*inlineValue));
        } else if (i + 1 < arguments.size()) {
            option->apply(options, arguments[++i]);
        } else {
            throw UsageError("--" + std::string(name) + " needs a value");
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

std::string buildUsageText()
{
    return std::string(R"(usage: zhongbiaofei-calc [OPTIONS] PRICE
       zhongbiaofei-calc [OPTIONS] --csv FILE

Calculates the service fee of a tender agency on a winning bid, as the window
中标服务费计算 does, and prints the fee text exactly as the window shows it.

  PRICE               the winning-bid price in the chosen unit
  --type TYPE         )") +
        joined(kServiceTypeOptions) + ", or " + joined(kServiceTypeNames) + " (" +
        std::string(kServiceTypeOptions[kGoods]) + R"()
  --unit UNIT         )" +
        joined(kUnitOptions) + ", or " + joined(kUnitNames) + " (" + std::string(kUnitOptions[1]) +
        R"(: ten thousand yuan)
  --currency CUR      )" +
        joined(kCurrencyOptions) + ", or " + joined(kCurrencyNames) + " (" +
        std::string(kCurrencyOptions[0]) + R"()
  --rate TEXT         renminbi per 100 units of the currency
                      (the window's preset: )" +
        std::string(kRatePresets[1]) + " for " + std::string(kCurrencyOptions[1]) + ", " +
        std::string(kRatePresets[2]) + " for " + std::string(kCurrencyOptions[2]) + R"()
  --discount TEXT     the percentage of the fee that is charged (no discount)
  --separator C       the decimal separator (the locale's, LC_NUMERIC): one
                      printable ASCII character, not a digit, + - e E or a quote
  --explain           print the calculation step by step (one lot only)
  --csv FILE          calculate one lot per row of a CSV file (- for standard
                      input): a header with price and optional columns type,
                      unit, currency, rate, discount (an empty cell takes the
                      option's value; an empty price is an error); prints the
                      rows with fee and message; lines may end in LF, CRLF or CR
  --encoding ENC      the CSV's encoding, utf-8 or gb18030 (GBK); without it a
                      file that is not valid UTF-8 is read as GB18030; the
                      output is in the input's encoding, with its byte-order mark
  --help              print this text
  --version           print the program's name and version

Messages go to standard error in the window's words. Exit status of one lot:
0 with a fee (also after a discount message), 1 after a price or rate message,
2 after ")" +
        WithPeriod(EOverflow().what()) + R"(". With --csv: 0 when every row has a fee,
1 when a row got a price or rate message or an unknown choice, 2 when a row
overflowed, 65 when a line is not valid CSV (it is named and skipped, the other
rows go on); the first of 74, 66, 65, 2, 1 that applies. Both: 64 for a usage
error, 66 when the file cannot be opened, 74 when reading or writing fails,
70 for an internal error.
)";
}

} // namespace

const std::string& UsageText()
{
    static const std::string text = buildUsageText();
    return text;
}
