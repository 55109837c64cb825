#include "common/pasted_cell.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The blanks a spreadsheet puts around a figure: a space, a no-break space,
// a narrow no-break space and the ideographic space.
constexpr std::array<std::string_view, 4> kBlanks {" ", "\u00A0", "\u202F", "\u3000"};
constexpr std::array<std::string_view, 2> kYenSigns {"\uFFE5", "\u00A5"}; // ￥ ¥
constexpr std::string_view kYuan = "元";

std::string_view firstLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

bool dropPrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool dropSuffix(std::string_view& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

std::string_view trimmed(std::string_view text)
{
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const std::string_view blank : kBlanks)
            dropped |= dropPrefix(text, blank) || dropSuffix(text, blank);
    }
    return text;
}

// The first line of `text` that holds more than blanks and tabs.
std::string_view firstNonBlankLine(std::string_view text)
{
    while (!text.empty()) {
        const std::string_view line = firstLine(text);
        std::string withoutTabs(line);
        std::erase(withoutTabs, '\t');
        if (!trimmed(withoutTabs).empty())
            return line;
        text.remove_prefix(std::min(text.size(), line.size() + 1));
    }
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// `figure` without the thousands separator `separator` where its integer part
// is grouped by it in threes ("1,234,567.00"); as it is otherwise.
std::string ungrouped(std::string_view figure, std::string_view separator, char decimalSeparator)
{
    std::string_view sign;
    if (!figure.empty() && (figure.front() == '-' || figure.front() == '+')) {
        sign = figure.substr(0, 1);
        figure.remove_prefix(1);
    }
    const std::size_t point = figure.find(decimalSeparator);
    std::string_view integer = figure.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : figure.substr(point);
    const std::string asItIs = std::string(sign) + std::string(figure);
    std::vector<std::string_view> groups;
    for (std::size_t at; (at = integer.find(separator)) != std::string_view::npos;) {
        groups.push_back(integer.substr(0, at));
        integer.remove_prefix(at + separator.size());
    }
    groups.push_back(integer);
    if (groups.size() < 2)
        return asItIs;
    std::string digits(sign);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view group = groups[i];
        const bool sized = i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized || !std::all_of(group.begin(), group.end(), isDigit))
            return asItIs;
        digits += group;
    }
    return digits + std::string(fraction);
}

// Whether `text` has the form of a number as the fee library reads it: an
// optional sign, digits with at most one separator (at least a digit or the
// separator), an optional exponent, blanks around.
bool isNumber(std::string_view text, char decimalSeparator)
{
    std::size_t at = 0;
    const auto skip = [&](auto accepted) {
        const std::size_t start = at;
        while (at < text.size() && accepted(text[at]))
            ++at;
        return at - start;
    };
    skip([](char c) { return c == ' '; });
    skip([&, signs = 0](char c) mutable { return (c == '+' || c == '-') && signs++ == 0; });
    std::size_t mantissa = skip(isDigit);
    if (at < text.size() && text[at] == decimalSeparator) {
        ++at;
        mantissa += 1 + skip(isDigit);
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        skip([&, signs = 0](char c) mutable { return (c == '+' || c == '-') && signs++ == 0; });
        skip(isDigit);
    }
    skip([](char c) { return c == ' '; });
    return at == text.size();
}

} // namespace

std::string PastedText(std::string_view clipboard, char decimalSeparator)
{
    std::string_view cell = firstNonBlankLine(clipboard);
    cell = trimmed(cell.substr(0, cell.find('\t')));
    for (const std::string_view sign : kYenSigns) {
        if (dropPrefix(cell, sign)) {
            cell = trimmed(cell);
            break;
        }
    }
    if (dropSuffix(cell, kYuan))
        cell = trimmed(cell);
    // Thousands separators: a comma, or where the comma is the decimal
    // separator a point or a space.
    const std::vector<std::string_view> separators = decimalSeparator == ','
        ? std::vector<std::string_view> {".", " ", "\u00A0", "\u202F"}
        : std::vector<std::string_view> {","};
    for (const std::string_view separator : separators) {
        const std::string number = ungrouped(cell, separator, decimalSeparator);
        if (number.size() != cell.size() && isNumber(number, decimalSeparator))
            return number;
    }
    if (isNumber(cell, decimalSeparator))
        return std::string(cell);
    return std::string(firstLine(clipboard));
}
