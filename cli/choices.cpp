#include "cli/choices.h"

#include <array>

namespace {

struct Choice
{
    std::string_view english;
    std::string_view chinese;
};

template<std::size_t N>
std::optional<int> indexOf(const std::array<Choice, N>& choices, std::string_view value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == choices[i].english || value == choices[i].chinese)
            return int(i);
    }
    return std::nullopt;
}

constexpr std::array<Choice, 3> kServiceTypes {
    {{"goods", "货物招标"}, {"services", "服务招标"}, {"works", "工程招标"}}};
constexpr std::array<Choice, 2> kUnits {{{"yuan", "元"}, {"wan", "万元"}}};
constexpr std::array<Choice, 3> kCurrencies {{{"cny", "人民币"}, {"usd", "美元"}, {"eur", "欧元"}}};

} // namespace

std::optional<int> ParseServiceType(std::string_view value)
{
    return indexOf(kServiceTypes, value);
}

std::optional<int> ParseUnit(std::string_view value)
{
    return indexOf(kUnits, value);
}

std::optional<int> ParseCurrency(std::string_view value)
{
    return indexOf(kCurrencies, value);
}

std::string PresetRate(int currencyIndex)
{
    return currencyIndex == 2 ? "960.00" : "830.00";
}
