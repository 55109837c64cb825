#include "cli/messages.h"

#include <array>
#include <cstddef>

namespace {

struct MessageTexts
{
    Message message;
    std::string_view english;
    std::string_view chinese;
};

// clang-format off
constexpr MessageTexts kMessages[] = {
    {Message::UsageHint, "Try '{0} --help' for more information.", "请用“{0} --help”查看更多说明。"},
    {Message::UnknownOption, "unknown option --{0}", "不认识的选项 --{0}"},
    {Message::AmbiguousOption, "option --{0} is ambiguous: {1}", "选项 --{0} 有歧义：{1}"},
    {Message::MoreThanOnePrice, "more than one price: '{0}' and '{1}'", "不止一个价格：“{0}”和“{1}”"},
    {Message::TakesNoValue, "--{0} takes no value", "--{0} 不带值"},
    {Message::NeedsValue, "--{0} needs a value", "--{0} 需要一个值"},
    {Message::BadSeparator,
     "--separator takes one printable ASCII character that is not a digit, + - e E or a quote, not '{0}'",
     "--separator 须是一个可打印的 ASCII 字符，不能是数字、+ - e E 或引号，而不是“{0}”"},
    {Message::BadEncoding, "--encoding takes {0}, not '{1}'", "--encoding 须是 {0} 之一，而不是“{1}”"},
    {Message::ListComma, ", ", "、"},
    {Message::ListOr, " or ", "或"},
    {Message::PriceAndCsv, "a price and --csv together", "价格与 --csv 不能同用"},
    {Message::ExplainAndCsv, "--explain explains one lot, not a --csv file",
     "--explain 只解释一笔，不解释 --csv 文件"},
    {Message::EncodingWithoutCsv, "--encoding is for a --csv file", "--encoding 只用于 --csv 文件"},
    {Message::CapitalsWithoutCsv, "--capitals is for a --csv file (--explain shows them for one lot)",
     "--capitals 只用于 --csv 文件（一笔的大写由 --explain 显示）"},
    {Message::NoPrice, "no price", "没有价格"},
    {Message::NotAChoice, "{0} '{1}' is none of the choices", "{0}“{1}”不是可选的值"},
    {Message::TypeWord, "type", "服务类型"},
    {Message::UnitWord, "unit", "单位"},
    {Message::CurrencyWord, "currency", "投标货币"},
    {Message::StandardInput, "standard input", "标准输入"},
    {Message::CannotRead, "cannot read {0}: {1}", "无法读取 {0}：{1}"},
    {Message::CannotWrite, "cannot write the output: {0}", "无法写出输出：{0}"},
    {Message::InternalError, "internal error", "内部错误"},
    {Message::InternalErrorWhy, "internal error: {0}", "内部错误：{0}"},
    {Message::OnLine, "line {0}: {1}", "第 {0} 行：{1}"},
    {Message::QuoteNotClosed, "a quoted field is not closed", "引号中的字段没有闭合"},
    {Message::RecordTooLong, "a record longer than {0} bytes", "记录超过 {0} 字节"},
    {Message::AfterClosingQuote, "a character after the closing quote of a field",
     "字段的闭合引号后还有字符"},
    {Message::QuoteInsideField, "a quote inside a field that is not quoted", "没有引号的字段中有引号"},
    {Message::FieldCount, "{0} fields where the header has {1}", "有 {0} 个字段，而表头有 {1} 个"},
    {Message::NoHeaderLine, "the CSV has no header line", "CSV 没有表头行"},
    {Message::HeaderHasNul,
     "the header has NUL bytes, as UTF-16 without a byte-order mark has; --encoding utf-16le or utf-16be reads it",
     "表头含有 NUL 字节，如同没有字节顺序标记的 UTF-16；--encoding utf-16le 或 utf-16be 可以读取它"},
    {Message::ColumnTwice, "the header has the column {0} twice", "表头有两个 {0} 列"},
    {Message::NoHeaderFound,
     "no header with a price column among the first {0} records; line {1} holds {2}; --column price=NAME names the price column",
     "前 {0} 条记录中没有含中标价（price）列的表头；第 {1} 行是{2}；--column price=列名 可指定中标价列"},
    {Message::NotInEncoding, "bytes that are not {0}, the encoding the input is read in (--encoding names another)",
     "有不是 {0} 的字节，而输入是按这种编码读的（--encoding 可指定别的编码）"},
    {Message::HeaderUnitAgainstOption, "the price column '{0}' is in {1}, but --unit is {2}",
     "中标价列“{0}”以{1}计，而 --unit 是 {2}"},
    {Message::RowUnitAgainstHeader, "unit '{0}' is not {1}, the unit of the price column '{2}'",
     "单位“{0}”与中标价列“{2}”的单位（{1}）不符"},
    {Message::BadColumnOption,
     "--column takes KEY=NAME, KEY one of price, type, unit, currency, rate or discount, not '{0}'",
     "--column 须是 KEY=列名，KEY 是 price、type、unit、currency、rate 或 discount 之一，而不是“{0}”"},
    {Message::ColumnOptionTwice, "--column {0} is given twice", "--column {0} 给了两次"},
    {Message::ColumnWithoutCsv, "--column is for a --csv file", "--column 只用于 --csv 文件"},
    {Message::ColumnNotInHeader, "--column {0}={1}: the header has no such column",
     "--column {0}={1}：表头没有这一列"},
    {Message::IgnoredColumnHasWords,
     "the column '{0}' holds '{1}', which is a {2}, but it is not read; --column {3}={0} reads it",
     "“{0}”列的“{1}”是{2}，但这一列没有读取；--column {3}={0} 可读取它"},
    {Message::Workbook, "{0} is a spreadsheet workbook, not a CSV: save it as \"CSV (Comma delimited)\"",
     "{0}是电子表格工作簿，不是 CSV：请另存为“CSV（逗号分隔）”"},
    {Message::CellUnitAgainstHeader, "price '{0}' is in {1}, but the price column '{2}' is in {3}",
     "中标价“{0}”以{1}计，而中标价列“{2}”以{3}计"},
    {Message::CellUnitAgainstUnitCell, "price '{0}' is in {1}, but the unit is '{2}'",
     "中标价“{0}”以{1}计，而单位是“{2}”"},
    {Message::CellUnitAgainstOption, "price '{0}' is in {1}, but --unit is {2}",
     "中标价“{0}”以{1}计，而 --unit 是 {2}"},
    {Message::TotalMissingFee, "no total: line {0} has no fee", "无合计：第 {0} 行没有服务费"},
    {Message::TotalMixedUnits, "no total: the fees above are in {0} and in {1}",
     "无合计：以上服务费有的以{0}计，有的以{1}计"},
};
// clang-format on

constexpr bool everyMessageInItsPlace()
{
    if (std::size(kMessages) != std::size_t(Message::Count))
        return false;
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        if (kMessages[i].message != Message(i))
            return false;
    }
    return true;
}
static_assert(everyMessageInItsPlace(), "kMessages holds every message, in the enum's order");

HelpLanguage g_language = HelpLanguage::English;

} // namespace

void SetMessageLanguage(HelpLanguage language)
{
    g_language = language;
}

HelpLanguage MessageLanguage()
{
    return g_language;
}

std::string Say(Message message, std::initializer_list<std::string_view> values)
{
    const MessageTexts& texts = kMessages[std::size_t(message)];
    const std::string_view pattern =
        g_language == HelpLanguage::Chinese ? texts.chinese : texts.english;
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close == i + 2 && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const std::size_t index = std::size_t(pattern[i + 1] - '0');
            if (index < values.size())
                text += values.begin()[index];
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
