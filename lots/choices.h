// The values of the options that mirror the window's radio groups, by their
// English names or the window's Chinese captions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The English names, by the index of the window's choice.
inline constexpr std::array<std::string_view, 3> kServiceTypeOptions {"goods", "services", "works"};
inline constexpr std::array<std::string_view, 2> kUnitOptions {"yuan", "wan"};
inline constexpr std::array<std::string_view, 3> kCurrencyOptions {"cny", "usd", "eur"};

// English names are taken in any case (Goods, USD, Yuan).
// goods|services|works, 货物招标|服务招标|工程招标, or the words offices
// write, 货物|服务|工程 and 货物类|服务类|工程类: the service type 0, 1 or 2.
std::optional<int> ParseServiceType(std::string_view value);
// yuan|wan or 元|万元: the unit index 0 or 1.
std::optional<int> ParseUnit(std::string_view value);
// cny|usd|eur or 人民币|美元|欧元, and rmb: the currency index 0, 1 or 2.
std::optional<int> ParseCurrency(std::string_view value);

// `text` with A to Z lowered and every other byte as it is (UTF-8 keeps its
// characters), for names that are taken in any case.
std::string AsciiLowercase(std::string_view text);

struct FeeRequest;
struct LotValues;

// A window's choices as the options name them, for what a sheet does not
// say: its type, unit and currency, the rate of a foreign currency and the
// discount where one is chosen.
LotValues WindowChoices(const FeeRequest& form);
