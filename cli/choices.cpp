#include "cli/choices.h"

#include "fee/fee.h"

#include <array>

namespace {

// The index of `value` among the English names or the window's own names.
template<std::size_t N>
std::optional<int> indexOf(const std::array<std::string_view, N>& english,
                           const std::array<std::string_view, N>& chinese, std::string_view value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == english[i] || value == chinese[i])
            return int(i);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ParseServiceType(std::string_view value)
{
    return indexOf(kServiceTypeOptions, kServiceTypeNames, value);
}

std::optional<int> ParseUnit(std::string_view value)
{
    return indexOf(kUnitOptions, kUnitNames, value);
}

std::optional<int> ParseCurrency(std::string_view value)
{
    return indexOf(kCurrencyOptions, kCurrencyNames, value);
}

std::string AsciiLowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}
