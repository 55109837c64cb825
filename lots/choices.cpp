#include "lots/choices.h"

#include "fee/fee.h"
#include "lots/lot.h"

#include <array>
#include <span>

namespace {

// A word offices write for a choice, besides its English name and the
// window's own caption.
struct ChoiceWord
{
    std::string_view word;
    int index;
};
constexpr ChoiceWord kServiceTypeWords[] = {{"货物", 0},   {"服务", 1},   {"工程", 2},
                                            {"货物类", 0}, {"服务类", 1}, {"工程类", 2}};
constexpr ChoiceWord kCurrencyWords[] = {{"rmb", 0}};

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` is `lower` (in lower case) in any case of A to Z.
bool equalIgnoringAsciiCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lower[i])
            return false;
    }
    return true;
}

// The index of `value` among the English names (in any case), the window's
// own names or the other words.
template<std::size_t N>
std::optional<int> indexOf(const std::array<std::string_view, N>& english,
                           const std::array<std::string_view, N>& chinese, std::string_view value,
                           std::span<const ChoiceWord> words = {})
{
    for (std::size_t i = 0; i < N; ++i) {
        if (equalIgnoringAsciiCase(value, english[i]) || value == chinese[i])
            return int(i);
    }
    for (const ChoiceWord& word : words) {
        if (equalIgnoringAsciiCase(value, word.word))
            return word.index;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ParseServiceType(std::string_view value)
{
    return indexOf(kServiceTypeOptions, kServiceTypeNames, value, kServiceTypeWords);
}

std::optional<int> ParseUnit(std::string_view value)
{
    return indexOf(kUnitOptions, kUnitNames, value);
}

std::optional<int> ParseCurrency(std::string_view value)
{
    return indexOf(kCurrencyOptions, kCurrencyNames, value, kCurrencyWords);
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

LotValues WindowChoices(const FeeRequest& form)
{
    LotValues choices;
    choices.Type = std::string(kServiceTypeOptions[std::size_t(form.ServiceType)]);
    choices.Unit = std::string(kUnitOptions[std::size_t(form.UnitIndex)]);
    choices.Currency = std::string(kCurrencyOptions[std::size_t(form.CurrencyIndex)]);
    if (form.CurrencyIndex != 0)
        choices.Rate = form.RateText;
    if (form.DiscountIndex != 0)
        choices.Discount = form.DiscountText;
    return choices;
}
