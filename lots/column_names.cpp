/*
 * Decides which column a header cell names by reducing both sides to the same key and comparing
 * the keys. A cell is first trimmed, then a unit in brackets is split off its end, and what is
 * left is looked up in the name tables or held against the name the user gave. Trimming and
 * splitting work on views into the caller's text; only the keys are copies.
 */
#include "lots/column_names.h"

#include "lots/choices.h"
#include "lots/utf8.h"

#include <string>

namespace {

// The blanks a spreadsheet cell may hold around or inside a name: spaces,
// tabs, line breaks, no-break spaces and the ideographic space.
constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\r", "\u00A0", "\u3000"};

// Gives the length in bytes of the blank at `at`, or 0, because the no-break and ideographic
// spaces take several bytes in UTF-8. `at` must not lie past the end, or substr throws.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    for (const std::string_view blank : kBlanks) {
        if (text.substr(at).starts_with(blank))
            return blank.size();
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    for (std::size_t length; !text.empty() && (length = blankAt(text, 0)) > 0;)
        text.remove_prefix(length);
    // Taking off one blank can bare another that stands earlier in the list, as a space before an
    // ideographic space, so passes repeat until one finds nothing.
    for (bool found = true; found && !text.empty();) {
        found = false;
        for (const std::string_view blank : kBlanks) {
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                found = true;
            }
        }
    }
    return text;
}

// A name as names are compared: without blanks, its brackets full-width, A
// to Z lowered.
std::string nameKeyOf(std::string_view text)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = blankAt(text, at); length > 0) {
            at += length;
        } else if (text[at] == '(' || text[at] == ')') {
            kept += text[at++] == '(' ? "（" : "）";
        } else {
            // Copying byte by byte keeps characters whole: no byte inside a multi-byte UTF-8
            // character can start a blank or equal an ASCII bracket.
            kept += text[at++];
        }
    }
    return AsciiLowercase(kept);
}

// The unit in brackets at the end of `name`, taken off it: 0, 1, or -1 for
// bracketed text that is no unit; none without brackets.
std::optional<int> takeUnit(std::string_view& name)
{
    struct Brackets
    {
        std::string_view open, close;
    };
    constexpr Brackets kBrackets[] = {{"(", ")"}, {"（", "）"}};
    for (const Brackets& closing : kBrackets) {
        if (!name.ends_with(closing.close))
            continue;
        // The last opening bracket, of either form.
        std::size_t open = std::string_view::npos;
        std::size_t openSize = 0;
        // Both forms are tried because a cell may mix them, as in "中标价（万元)". Taking the last one
        // leaves the brackets of 中标（成交）金额（万） that belong to the name.
        for (const Brackets& opening : kBrackets) {
            const std::size_t at = name.rfind(opening.open);
            if (at != std::string_view::npos && (open == std::string_view::npos || at > open)) {
                open = at;
                openSize = opening.open.size();
            }
        }
        if (open == std::string_view::npos)
            return -1;
        const std::string_view inside = trimmed(
            name.substr(open + openSize, name.size() - closing.close.size() - open - openSize));
        name = trimmed(name.substr(0, open));
        // ParseUnit knows 万元 but not 万 alone.
        if (inside == "万")
            return 1;
        const std::optional<int> unit = ParseUnit(inside);
        return unit ? *unit : -1;
    }
    return std::nullopt;
}

} // namespace

std::optional<ColumnName> MatchColumnName(std::string_view cell)
{
    std::string_view name = trimmed(cell);
    const std::optional<int> unit = takeUnit(name);
    // Bracketed text that is no unit rejects the cell, while a cell without brackets goes on with
    // no unit.
    if (unit && *unit < 0)
        return std::nullopt;
    std::optional<ColumnName> match;
    const std::string key = nameKeyOf(name);
    for (std::size_t c = 0; c < kCsvColumnCount; ++c) {
        if (key == kEnglishColumnNames[c])
            match = ColumnName {CsvColumn(c), false, unit};
    }
    for (const ChineseColumnName& entry : kChineseColumnNames) {
        // The table's names go through the same key, so the form of their brackets does not
        // matter.
        if (key == nameKeyOf(entry.name))
            match = ColumnName {entry.column, true, unit};
    }
    if (match && unit && match->column != kPriceColumn)
        return std::nullopt; // a unit belongs to the price alone
    return match;
}

std::optional<ColumnName> MatchColumnOption(std::string_view cell, CsvColumn column,
                                            std::string_view optionName)
{
    const std::string wanted = nameKeyOf(optionName);
    const bool chinese = !IsAscii(wanted);
    std::string_view name = trimmed(cell);
    // Must be compared before takeUnit cuts the brackets off `name`, since the option may itself
    // include them: "金额（元）" given for the cell "金额（元）" matches here and still yields unit 0 below.
    const bool whole = nameKeyOf(name) == wanted;
    const std::optional<int> unit = takeUnit(name);
    const bool priceUnit = column == kPriceColumn && unit && *unit >= 0;
    if (priceUnit && (whole || nameKeyOf(name) == wanted))
        return ColumnName {column, chinese, unit};
    // Brackets that hold no unit are accepted when the option spells out the whole cell.
    if (whole)
        return ColumnName {column, chinese, std::nullopt};
    return std::nullopt;
}

std::string NameKey(std::string_view name)
{
    return nameKeyOf(name);
}

// The result points into the bytes of `cell`, so it is valid only as long as they are.
std::string_view TrimmedCell(std::string_view cell)
{
    return trimmed(cell);
}

std::string ColumnNamesOf(CsvColumn column)
{
    std::string names(kEnglishColumnNames[std::size_t(column)]);
    for (const ChineseColumnName& entry : kChineseColumnNames) {
        if (entry.column == column)
            names.append("|").append(entry.name);
    }
    return names;
}
