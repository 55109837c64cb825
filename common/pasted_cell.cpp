#include "common/pasted_cell.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace {

// The blanks a spreadsheet puts around a figure: a space, a no-break space,
// a narrow no-break space and the ideographic space.
constexpr std::array<std::string_view, 4> kBlanks {" ", "\u00A0", "\u202F", "\u3000"};
constexpr std::array<std::string_view, 2> kYenSigns {"\uFFE5", "\u00A5"}; // ￥ ¥

// The marks a figure may end with, the longer before the shorter that ends it.
struct Mark
{
    std::string_view text;
    CellMark mark;
};
constexpr std::array<Mark, 4> kMarks {{{"万元", CellMark::Wan},
                                       {"元", CellMark::Yuan},
                                       {"%", CellMark::Percent},
                                       {"\uFF05", CellMark::Percent}}}; // ％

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

// Whether `line` holds nothing but blanks and tabs.
bool isBlankLine(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t tab = line.find('\t', at);
        const std::string_view piece = line.substr(at, tab - at);
        if (!trimmed(piece).empty())
            return false;
        at = tab == std::string_view::npos ? line.size() : tab + 1;
    }
    return true;
}

// The first line of `text` that holds more than blanks and tabs.
std::string_view firstNonBlankLine(std::string_view text)
{
    while (!text.empty()) {
        const std::string_view line = firstLine(text);
        if (!isBlankLine(line))
            return line;
        text.remove_prefix(std::min(text.size(), line.size() + 1));
    }
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// Digits with at most one decimal separator, at least one of either: a
// figure with nothing to take off or out.
bool isPlainFigure(std::string_view text, char decimalSeparator)
{
    bool separatorSeen = false;
    for (const char c : text) {
        if (c == decimalSeparator && !separatorSeen)
            separatorSeen = true;
        else if (!isDigit(c))
            return false;
    }
    return !text.empty();
}

// `figure` without the thousands separator `separator`, into `scratch`, where
// its integer part is grouped by it in threes ("1,234,567.00"); false, with
// `scratch` unspecified, otherwise.
bool ungroup(std::string_view figure, std::string_view separator, char decimalSeparator,
             std::string& scratch)
{
    scratch.clear();
    if (!figure.empty() && (figure.front() == '-' || figure.front() == '+')) {
        scratch += figure.front();
        figure.remove_prefix(1);
    }
    const std::size_t point = figure.find(decimalSeparator);
    std::string_view integer = figure.substr(0, point);
    std::size_t groups = 0;
    for (;;) {
        const std::size_t at = integer.find(separator);
        const std::string_view group = integer.substr(0, at);
        const bool sized = groups == 0 ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!sized || !allDigits(group))
            return false;
        scratch += group;
        ++groups;
        if (at == std::string_view::npos)
            break;
        integer.remove_prefix(at + separator.size());
    }
    if (groups < 2)
        return false;
    if (point != std::string_view::npos)
        scratch += figure.substr(point);
    return true;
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

// `cell` with its currency sign and its mark taken off, and the blanks
// around each.
std::string_view withoutSigns(std::string_view cell, CellMark& mark)
{
    cell = trimmed(cell);
    for (const std::string_view sign : kYenSigns) {
        if (dropPrefix(cell, sign)) {
            cell = trimmed(cell);
            break;
        }
    }
    mark = CellMark::None;
    for (const Mark& candidate : kMarks) {
        if (dropSuffix(cell, candidate.text)) {
            mark = candidate.mark;
            cell = trimmed(cell);
            break;
        }
    }
    return cell;
}

// Whether a paste into `box` takes a figure with `mark`.
bool takesMark(PasteBox box, int unitIndex, CellMark mark)
{
    switch (mark) {
    case CellMark::None:
        return true;
    case CellMark::Yuan:
        return box != PasteBox::Price || unitIndex == 0;
    case CellMark::Wan:
        return box == PasteBox::Price && unitIndex == 1;
    case CellMark::Percent:
        return box == PasteBox::Discount;
    }
    return false;
}

} // namespace

std::optional<CellFigure> FigureOfCell(std::string_view cell, char decimalSeparator,
                                       std::string& scratch)
{
    if (isPlainFigure(cell, decimalSeparator))
        return CellFigure {cell, CellMark::None};
    CellMark mark = CellMark::None;
    const std::string_view figure = withoutSigns(cell, mark);
    // Thousands separators: a comma, or where the comma is the decimal
    // separator a point or a space.
    constexpr std::array<std::string_view, 1> kCommas {","};
    constexpr std::array<std::string_view, 4> kPoints {".", " ", "\u00A0", "\u202F"};
    const auto separators = decimalSeparator == ',' ? std::span<const std::string_view>(kPoints)
                                                    : std::span<const std::string_view>(kCommas);
    for (const std::string_view separator : separators) {
        if (ungroup(figure, separator, decimalSeparator, scratch) &&
            isNumber(scratch, decimalSeparator))
            return CellFigure {scratch, mark};
    }
    if (isNumber(figure, decimalSeparator))
        return CellFigure {figure, mark};
    return std::nullopt;
}

std::string PastedText(std::string_view clipboard, char decimalSeparator, PasteBox box,
                       int unitIndex)
{
    const std::string_view line = firstNonBlankLine(clipboard);
    std::string scratch;
    const std::optional<CellFigure> cell =
        FigureOfCell(trimmed(line.substr(0, line.find('\t'))), decimalSeparator, scratch);
    if (cell && takesMark(box, unitIndex, cell->mark))
        return std::string(cell->figure);
    return std::string(firstLine(clipboard));
}
