#include "lots/workbook_input.h"

#include "lots/workbook_start.h"

#include <string_view>

namespace {

constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kOle2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

std::string_view startOf(Input& input)
{
    input.peekAt(kOle2.size() - 1);
    return input.buffered();
}

} // namespace

bool StartsAsWorkbook(Input& input)
{
    const std::string_view start = startOf(input);
    return start.starts_with(kZip) || start.starts_with(kOle2);
}

bool StartsAsOle2(Input& input)
{
    return startOf(input).starts_with(kOle2);
}
