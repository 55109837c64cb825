// The names of the columns of a CSV of lots, as the program writes them and
// as Chinese offices head their sheets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum CsvColumn {
    kPriceColumn,
    kTypeColumn,
    kUnitColumn,
    kCurrencyColumn,
    kRateColumn,
    kDiscountColumn,
    kCsvColumnCount
};

// The English name of each column, in any case.
inline constexpr std::array<std::string_view, kCsvColumnCount> kEnglishColumnNames {
    "price", "type", "unit", "currency", "rate", "discount"};

// The Chinese names: the window's own captions and the names offices use.
struct ChineseColumnName
{
    CsvColumn column;
    std::string_view name;
};
inline constexpr ChineseColumnName kChineseColumnNames[] = {
    {kPriceColumn, "中标价"},      {kPriceColumn, "中标金额"},    {kPriceColumn, "中标价格"},
    {kTypeColumn, "服务类型"},     {kTypeColumn, "招标类型"},     {kUnitColumn, "单位"},
    {kCurrencyColumn, "投标货币"}, {kCurrencyColumn, "货币"},     {kCurrencyColumn, "币种"},
    {kRateColumn, "汇率"},         {kDiscountColumn, "优惠折扣"}, {kDiscountColumn, "折扣"},
};

// The columns the program adds, in English and in Chinese.
struct AddedColumnNames
{
    std::string_view fee;
    std::string_view capitals;
    std::string_view message;
};
inline constexpr AddedColumnNames kEnglishAddedColumns {"fee", "capitals", "message"};
inline constexpr AddedColumnNames kChineseAddedColumns {"应收服务费", "大写", "提示"};

// What a header cell names.
struct ColumnName
{
    CsvColumn column;
    bool chinese = false; // named by a Chinese name
    std::optional<int> unitIndex; // a price column's unit in brackets: 0 元, 1 万元
};

// The column that the header cell `name` (UTF-8) names, if any: without the
// blanks around it; an English name in any case; a Chinese name with blanks
// inside it ignored. A price name may be followed by its unit in brackets,
// full-width or ASCII: （元）, （万元）, (yuan), (wan); other bracketed text
// leaves the cell naming nothing.
//   MatchColumnName(" Price ")          -> {kPriceColumn}
//   MatchColumnName("中  标  价")        -> {kPriceColumn, chinese}
//   MatchColumnName("中标金额（万元）")  -> {kPriceColumn, chinese, unit 1}
//   MatchColumnName("price (yuan)")     -> {kPriceColumn, unit 0}
//   MatchColumnName("中标价（美元）")    -> none
std::optional<ColumnName> MatchColumnName(std::string_view name);

// "price|中标价|中标金额|中标价格" and so on: the names of a column, for the help.
std::string ColumnNamesOf(CsvColumn column);
