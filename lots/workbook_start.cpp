/*
 * Tells a workbook from other input, by its opening bytes or by the ending of its file name, the
 * latter in either case of letters.
 */
#include "lots/workbook_input.h"

#include "lots/workbook_start.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kOle2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

std::string_view startOf(Input& input)
{
    // Position 7 is the last byte of the longer signature; input that ends earlier fails
    // starts_with.
    input.peekAt(kOle2.size() - 1);
    return input.buffered();
}

} // namespace

bool StartsAsWorkbook(Input& input)
{
    const std::string_view start = startOf(input);
    return start.starts_with(kZip) || start.starts_with(kOle2);
}

bool NamesWorkbook(std::string_view path)
{
    constexpr std::string_view kExtension = ".xlsx";
    // Without this a four-character path would wrap the subtraction below, and substr would throw.
    if (path.size() < kExtension.size())
        return false;
    const std::string_view end = path.substr(path.size() - kExtension.size());
    return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
    });
}

bool StartsAsOle2(Input& input)
{
    return startOf(input).starts_with(kOle2);
}
