#include "cli/options.h"

#include <string_view>

namespace {

std::optional<std::string>* valueOption(Options& options, std::string_view name)
{
    if (name == "type")
        return &options.Lot.Type;
    if (name == "unit")
        return &options.Lot.Unit;
    if (name == "currency")
        return &options.Lot.Currency;
    if (name == "rate")
        return &options.Lot.Rate;
    if (name == "discount")
        return &options.Lot.Discount;
    if (name == "csv")
        return &options.CsvFile;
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
                throw UsageError("more than one price: '" + *options.Lot.Price + "' and '" +
                                 argument + "'");
            options.Lot.Price = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument.substr(2);
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "help" || name == "explain") {
            if (inlineValue)
                throw UsageError("--" + name + " takes no value");
            (name == "help" ? options.Help : options.Explain) = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError("--" + name + " needs a value");
        }
        if (name == "separator") {
            if (value.size() != 1)
                throw UsageError("--separator takes one single-byte character, not '" + value +
                                 "'");
            options.Separator = value[0];
        } else if (std::optional<std::string>* slot = valueOption(options, name)) {
            *slot = value;
        } else {
            throw UsageError("unknown option --" + name);
        }
    }
    return options;
}

const char* UsageText()
{
    return R"(usage: zhongbiaofei-calc [OPTIONS] PRICE
       zhongbiaofei-calc [OPTIONS] --csv FILE

Calculates the service fee of a tender agency on a winning bid, as the window
中标服务费计算 does, and prints the fee text exactly as the window shows it.

  PRICE               the winning-bid price in the chosen unit
  --type TYPE         goods|services|works, or 货物招标|服务招标|工程招标 (goods)
  --unit UNIT         yuan|wan, or 元|万元 (wan: ten thousand yuan)
  --currency CUR      cny|usd|eur, or 人民币|美元|欧元 (cny)
  --rate TEXT         renminbi per 100 units of the currency
                      (the window's preset: 830.00 for usd, 960.00 for eur)
  --discount TEXT     the percentage of the fee that is charged (no discount)
  --separator C       the decimal separator (the locale's, LC_NUMERIC)
  --explain           print the calculation step by step
  --csv FILE          calculate one lot per row of a CSV file (- for standard
                      input): a header with price and optional columns type,
                      unit, currency, rate, discount (an empty cell takes the
                      option's value); prints the rows with fee and message
  --help              print this text

Messages go to standard error in the window's words. Exit status: 0 with a
fee (also after a discount message), 1 after a price or rate message, 2 after
"Floating point overflow.", 64 for a usage error; with --csv 65 when a line is
not valid CSV and 66 when the file cannot be read.
)";
}
