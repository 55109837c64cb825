/*
 * Turns the argument list into an Options value in one pass from left to right. ParseOptions
 * splits an argument into a name and perhaps an inline value, findOption resolves the name to a
 * row of kOptionTable, and that row's function stores the value, after a check where it has one.
 * Bad input ends the pass with a UsageError. Which options go together is left to the caller, and
 * when an option other than --column is repeated, its last value stands.
 */
#include "cli/options.h"

#include "cli/messages.h"
#include "lots/choices.h"
#include "lots/shown_text.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A decimal separator cannot be a byte that a number text may hold, nor one
// that a terminal or a CSV reader would take for something else.
bool isSeparator(const std::string& value)
{
    // Counts bytes, not characters: an empty value fails here, and so does a single character that
    // takes several bytes in UTF-8, such as a full-width comma.
    if (value.size() != 1)
        return false;
    const char c = value[0];
    // The two bounds together keep out bytes from 0x80 up: a signed char makes them negative, an
    // unsigned one puts them above 0x7F.
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') &&
        std::string_view("+-eE\"'").find(c) == std::string_view::npos;
}

void setSeparator(Options& options, std::string value)
{
    if (!isSeparator(value))
        throw UsageError(Say(Message::BadSeparator, {ShownText(value)}));
    options.Separator = value[0];
}

void setEncoding(Options& options, std::string value)
{
    options.CsvEncoding = ParseEncoding(value);
    if (!options.CsvEncoding)
        throw UsageError(Say(Message::BadEncoding, {EncodingOptions(), ShownText(value)}));
}

// --column KEY=NAME: the column KEY (an English column name) is the header's
// cell NAME.
void setColumn(Options& options, std::string value)
{
    // The first '=' splits, so NAME may hold others: "price=a=b" gives the key "price" and the
    // name "a=b".
    const std::size_t equals = value.find('=');
    const std::string key = AsciiLowercase(value.substr(0, equals));
    const auto known = std::find(kEnglishColumnNames.begin(), kEnglishColumnNames.end(), key);
    // Refuses a value without '=', one with nothing after it ("price=") and an unknown key. This
    // must come before the lookup below, where an unknown key would index past the last column.
    if (equals == std::string::npos || equals + 1 == value.size() ||
        known == kEnglishColumnNames.end())
        throw UsageError(Say(Message::BadColumnOption, {ShownText(value)}));
    // A key's position in kEnglishColumnNames is also its index in Columns, so the two must keep
    // the same order.
    std::optional<std::string>& column =
        options.Columns[std::size_t(known - kEnglishColumnNames.begin())];
    if (column)
        throw UsageError(Say(Message::ColumnOptionTwice, {key}));
    column = value.substr(equals + 1);
    options.AnyColumn = true;
}

// Every option: its name, whether it takes a value, and where that goes.
struct OptionSpec
{
    std::string_view name;
    bool takesValue;
    void (*apply)(Options& options, std::string value);
};

// The lambdas capture nothing, which lets them convert to OptionSpec's plain function pointer. A
// row that takes no value is called with an empty string and ignores it.
constexpr OptionSpec kOptionTable[] = {
    {"type", true, [](Options& o, std::string v) { o.Lot.Type = std::move(v); }},
    {"unit", true, [](Options& o, std::string v) { o.Lot.Unit = std::move(v); }},
    {"currency", true, [](Options& o, std::string v) { o.Lot.Currency = std::move(v); }},
    {"rate", true, [](Options& o, std::string v) { o.Lot.Rate = std::move(v); }},
    {"discount", true, [](Options& o, std::string v) { o.Lot.Discount = std::move(v); }},
    {"separator", true, setSeparator},
    {"csv", true, [](Options& o, std::string v) { o.CsvFile = std::move(v); }},
    {"encoding", true, setEncoding},
    {"sheet", true, [](Options& o, std::string v) { o.Sheet = std::move(v); }},
    {"output", true, [](Options& o, std::string v) { o.OutputFile = std::move(v); }},
    {"column", true, setColumn},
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
        // An exact name wins at once, so an option whose name begins another's can still be given.
        if (option.name == name)
            return option;
        // "se" begins only separator and is accepted; "s" begins separator and sheet and is
        // ambiguous. An empty name, as in "--=x", begins every option.
        if (option.name.starts_with(name))
            candidates.push_back(&option);
    }
    if (candidates.empty())
        throw UsageError(Say(Message::UnknownOption, {ShownText(name)}));
    if (candidates.size() > 1) {
        std::string names;
        for (const OptionSpec* option : candidates)
            names.append(names.empty() ? "" : Say(SheetMessage::ListComma))
                .append("--")
                .append(option->name);
        throw UsageError(Say(Message::AmbiguousOption, {ShownText(name), names}));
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
        // Comes before the price rule, which would take "-h" as a price, as it does after "--".
        if (!optionsEnded && argument == "-h") {
            options.Help = true;
            continue;
        }
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            if (options.Lot.Price)
                throw UsageError(Say(Message::MoreThanOnePrice,
                                     {ShownText(*options.Lot.Price), ShownText(argument)}));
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
                throw UsageError(Say(Message::TakesNoValue, {option.name}));
            option.apply(options, {});
        } else if (inlineValue) {
            option.apply(options, std::move(*inlineValue));
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like: "--type --csv" stores "--csv"
            // as the type. The increment keeps the loop from reading it again.
            option.apply(options, arguments[++i]);
        } else {
            throw UsageError(Say(Message::NeedsValue, {option.name}));
        }
    }
    return options;
}
