/*
 * Works out what a workbook's number format means and writes a number as text by that meaning. A
 * code is first cut into sections at its semicolons, and a section is then divided into the text
 * it shows and its remaining codes. The meaning comes from the first section alone, while the text
 * of a number shown as words comes from the section for its sign. NumberCellText takes the meaning
 * from its caller and goes back to the code just for dates and words, so the two passed to it must
 * belong together. Nothing is kept between calls.
 */
#include "lots/workbook_cell.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A format code's section split into the text it shows as it is (quoted,
// escaped, non-ASCII, a currency of [$…]) and the placeholders and codes of
// the rest, outside brackets.
struct SectionParts
{
    std::string shown;
    std::string codes;
};

SectionParts partsOf(std::string_view section)
{
    SectionParts parts;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {
            // A quote never closed runs to the end of the section: find() gives npos, which min()
            // turns into the size, and the loop then ends.
            const std::size_t close = std::min(section.find('"', i + 1), section.size());
            parts.shown.append(section.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\' && i + 1 < section.size()) {
            parts.shown += section[++i];
        } else if (c == '[') {
            // [$¥-804] shows a currency; [Red], [>=100] and [DBNum1] show nothing.
            const std::size_t close = std::min(section.find(']', i), section.size());
            const std::string_view inside = section.substr(i + 1, close - i - 1);
            // Of `$¥-804` this keeps `¥`. Without a hyphen all that follows the `$` is kept, and
            // `$-804`, a locale with no currency, adds nothing.
            if (inside.starts_with('$'))
                parts.shown.append(inside.substr(1, inside.find('-') - 1));
            i = close;
        } else if (c == '_' || c == '*') {
            ++i; // the width of a character, or a fill: nothing shown
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            parts.shown += c; // a character shown as it is, as 元 may be
        } else {
            parts.codes += c;
        }
    }
    return parts;
}

// Cuts `code` at the semicolons that are neither quoted nor escaped. The result has at least one
// section, an empty one for an empty code, so front() on it is valid. The sections are views into
// `code` and must not outlive its text.
std::vector<std::string_view> sectionsOf(std::string_view code)
{
    std::vector<std::string_view> sections;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"')
            quoted = !quoted;
        else if (code[i] == '\\')
            ++i;
        else if (code[i] == ';' && !quoted) {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(start));
    return sections;
}

bool hasAny(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

} // namespace

FormatMeaning MeaningOfFormat(std::string_view code)
{
    // Order matters in the tests below. Dates come before words, as `yyyy"年"` shows text and has
    // no digit placeholder either.
    const SectionParts parts = partsOf(sectionsOf(code).front());
    if (hasAny(parts.codes, "%"))
        return FormatMeaning::Percent;
    // An m alone may be a month or minutes, so it makes a date just where no digit placeholder
    // stands beside it.
    if (hasAny(parts.codes, "yYdDhHsS") ||
        (hasAny(parts.codes, "mM") && !hasAny(parts.codes, "0#?")))
        return parts.codes.find("General") == std::string::npos ? FormatMeaning::Date
                                                                : FormatMeaning::Plain;
    if (!hasAny(parts.codes, "0#?") && parts.codes.find("General") == std::string::npos &&
        !parts.shown.empty())
        return FormatMeaning::Words;
    // Looked for before 元, which 万元 contains: the other way round, a price in 万元 would be taken
    // for one in 元.
    if (parts.shown.find("万元") != std::string::npos)
        return FormatMeaning::Wan;
    if (hasAny(parts.shown, "¥") || parts.shown.find("元") != std::string::npos ||
        parts.shown.find("￥") != std::string::npos)
        return FormatMeaning::Yuan;
    return FormatMeaning::Plain;
}

const char* BuiltInFormat(unsigned id)
{
    // The built-in ids that show a percentage or a date.
    switch (id) {
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 14:
        return "yyyy-mm-dd";
    // The hours in this code make NumberCellText add the time; the code for 14 gives the day
    // alone.
    case 22:
        return "yyyy-mm-dd hh:mm";
    default:
        return nullptr;
    }
}

namespace {

// `digits` (a fixed-notation decimal without sign) times 100.
std::string timesHundred(std::string_view digits)
{
    const std::size_t point = digits.find('.');
    std::string whole(digits.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view()
                                                         : digits.substr(point + 1));
    fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
    whole += fraction.substr(0, 2);
    fraction.erase(0, 2);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const std::size_t first = whole.find_first_not_of('0');
    // A whole part of zeros alone keeps its last one, so `0` goes through `000` and comes back as
    // `0`.
    whole.erase(0, first == std::string::npos ? whole.size() - 1 : first);
    return fraction.empty() ? whole : whole + "." + fraction;
}

// A serial date of the 1900 date system (days since 1899-12-30, as every
// date after February 1900 counts).
std::string dateText(double serial, bool withTime)
{
    using namespace std::chrono;
    const double day = std::floor(serial);
    // The part of the serial after the point is a share of a day: 45000.5 is 2023-03-15 and 43200
    // seconds, shown as 12:00:00.
    const auto seconds = static_cast<long long>(std::llround((serial - day) * 86400.0));
    const year_month_day date {sys_days {year {1899} / 12 / 30} +
                               days {static_cast<long long>(day)}};
    std::array<char, 48> text {};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()));
    std::string shown(text.data());
    if (withTime) {
        std::snprintf(text.data(), text.size(), " %02lld:%02lld:%02lld", seconds / 3600 % 24,
                      seconds / 60 % 60, seconds % 60);
        shown += text.data();
    }
    return shown;
}

// What the section of `code` for `number` shows as words.
std::string wordsText(double number, std::string_view code)
{
    // With `"TRUE";"TRUE";"FALSE"`, 1 takes the first section and 0 the third. A code with too few
    // sections falls back to the first, so zero needs three sections and a negative number two to
    // get their own.
    const std::vector<std::string_view> sections = sectionsOf(code);
    std::size_t section = 0;
    if (number < 0 && sections.size() > 1)
        section = 1;
    else if (number == 0 && sections.size() > 2)
        section = 2;
    return partsOf(sections[section]).shown;
}

} // namespace

std::string NumberCellText(double number, std::string_view code, FormatMeaning meaning)
{
    std::array<char, 400> buffer; // the longest fixed double (1.8e308) has 309 digits
    // Fixed notation without a precision gives the shortest digits that read back to the same
    // double. Tiny values fit the buffer too: 5e-324 takes 326 characters.
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       number, std::chars_format::fixed);
    const std::string text(buffer.data(), written.ptr);
    switch (meaning) {
    case FormatMeaning::Plain:
        return text;
    case FormatMeaning::Percent:
        // timesHundred takes no sign, so the minus is removed and put back: -0.05 becomes `-5%`.
        return text.starts_with('-') ? "-" + timesHundred(std::string_view(text).substr(1)) + "%"
                                     : timesHundred(text) + "%";
    case FormatMeaning::Yuan:
        return text + "元";
    case FormatMeaning::Wan:
        return text + "万元";
    case FormatMeaning::Date:
        // A number outside this range stays a figure. The upper bound, about the year 10113, keeps
        // the day count well within what the calendar types hold. Hours or seconds in the code ask
        // for the time; an m does not, as it may be the month.
        return std::isfinite(number) && number >= 0 && number < 3e6
            ? dateText(number, hasAny(partsOf(sectionsOf(code).front()).codes, "hHsS"))
            : text;
    case FormatMeaning::Words:
        return wordsText(number, code);
    }
    return text;
}
