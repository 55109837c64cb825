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

// The header names that --column gives, by column; none where the table's
// names are sought.
using ColumnOptions = std::array<std::optional<std::string>, kCsvColumnCount>;

// The English name of each column, in any case.
inline constexpr std::array<std::string_view, kCsvColumnCount> kEnglishColumnNames {
    "price", "type", "unit", "currency", "rate", "discount"};

// The Chinese names: the window's own captions and the names offices use.
struct ChineseColumnName
{
    CsvColumn column;
    std::string_view name;
};
// Brackets inside a name belong to it, in either form: 中标(成交)价格 is
// 中标（成交）价格.
inline constexpr ChineseColumnName kChineseColumnNames[] = {
    {kPriceColumn, "中标价"},
    {kPriceColumn, "中标金额"},
    {kPriceColumn, "中标价格"},
    {kPriceColumn, "中标（成交）金额"},
    {kPriceColumn, "中标（成交）价"},
    {kPriceColumn, "中标（成交）价格"},
    {kPriceColumn, "成交金额"},
    {kPriceColumn, "成交价"},
    {kPriceColumn, "成交价格"},
    {kTypeColumn, "服务类型"},
    {kTypeColumn, "招标类型"},
    {kTypeColumn, "采购类别"},
    {kTypeColumn, "采购类型"},
    {kTypeColumn, "项目类别"},
    {kTypeColumn, "项目类型"},
    {kTypeColumn, "招标类别"},
    {kUnitColumn, "单位"},
    {kCurrencyColumn, "投标货币"},
    {kCurrencyColumn, "货币"},
    {kCurrencyColumn, "币种"},
    {kRateColumn, "汇率"},
    {kDiscountColumn, "优惠折扣"},
    {kDiscountColumn, "折扣"},
};

// The first Chinese name of `column`: the window's own caption.
constexpr std::string_view FirstChineseName(CsvColumn column)
{
    for (const ChineseColumnName& entry : kChineseColumnNames)
        if (entry.column == column)
            return entry.name;
    return {};
}

// The columns the program adds, in English and in Chinese, and what it
// writes in the message column of a total row.
struct AddedColumnNames
{
    std::string_view fee;
    std::string_view capitals;
    std::string_view message;
    std::string_view total;
};
inline constexpr AddedColumnNames kEnglishAddedColumns {"fee", "capitals", "message", "total"};
inline constexpr AddedColumnNames kChineseAddedColumns {"应收服务费", "大写", "提示", "合计"};

// What a header cell names.
struct ColumnName
{
    CsvColumn column;
    bool chinese = false; // named by a Chinese name
    std::optional<int> unitIndex; // a price column's unit in brackets: 0 元, 1 万元
};

// The column that the header cell `name` (UTF-8) names, if any: without the
// blanks around it; an English name in any case; a Chinese name with blanks
// and line breaks inside it ignored (a spreadsheet's Alt+Enter), and its
// brackets in either form. A price name may be followed by its unit in
// brackets, full-width or ASCII: （元）, （万元）, （万）, (yuan), (wan); other
// bracketed text at the end leaves the cell naming nothing.
//   MatchColumnName(" Price ")             -> {kPriceColumn}
//   MatchColumnName("中  标  价")           -> {kPriceColumn, chinese}
//   MatchColumnName("中标金额（万元）")     -> {kPriceColumn, chinese, unit 1}
//   MatchColumnName("中标（成交）金额（万）") -> {kPriceColumn, chinese, unit 1}
//   MatchColumnName("price (yuan)")        -> {kPriceColumn, unit 0}
//   MatchColumnName("中标价（美元）")       -> none
std::optional<ColumnName> MatchColumnName(std::string_view name);

// Whether the header cell `name` is the column that `--column` names
// `optionName`, matched as MatchColumnName matches the table's names: the
// cell with its unit in brackets for a price column (which the cell then
// gives), or the cell as a whole for any column.
//   MatchColumnOption("金额（元）", kPriceColumn, "金额")  -> {kPriceColumn, chinese, unit 0}
//   MatchColumnOption(" Lot Type ", kTypeColumn, "lot type") -> {kTypeColumn}
std::optional<ColumnName> MatchColumnOption(std::string_view name, CsvColumn column,
                                            std::string_view optionName);

// A header cell or a sheet's word as names are compared: without blanks and
// line breaks, its brackets full-width, A to Z lowered.
//   NameKey(" 合 计 ") -> "合计"     NameKey("Sub Total") -> "subtotal"
std::string NameKey(std::string_view name);

// `cell` without the blanks around it (spaces, tabs, line breaks, no-break
// and ideographic spaces).
std::string_view TrimmedCell(std::string_view cell);

// "price|中标价|中标金额|中标价格" and so on: the names of a column, for the help.
std::string ColumnNamesOf(CsvColumn column);
