/*
 * Holds the wording of the command line's messages in English and Chinese and fills in their
 * values on request. A row ties a value of the Message enum to its two texts, and the
 * static_assert stops the build when rows and enum fall out of step, so a new message needs an
 * enumerator and a row at the same position. The numbered places are an agreement with the
 * callers: both texts of a row use the same numbers, and the values passed to Say must come in
 * that order.
 */
#include "cli/messages.h"

#include "lots/message_table.h"

namespace {

// clang-format off
constexpr MessageTexts<Message> kMessages[] = {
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
    {Message::PriceAndCsv, "a price and --csv together", "价格与 --csv 不能同用"},
    {Message::ExplainAndCsv, "--explain explains one lot, not a --csv file",
     "--explain 只解释一笔，不解释 --csv 文件"},
    {Message::EncodingWithoutCsv, "--encoding is for a --csv file", "--encoding 只用于 --csv 文件"},
    {Message::CapitalsWithoutCsv, "--capitals is for a --csv file (--explain shows them for one lot)",
     "--capitals 只用于 --csv 文件（一笔的大写由 --explain 显示）"},
    {Message::NoPrice, "no price", "没有价格"},
    {Message::StandardInput, "standard input", "标准输入"},
    {Message::CannotWrite, "cannot write the output: {0}", "无法写出输出：{0}"},
    {Message::InternalError, "internal error", "内部错误"},
    {Message::InternalErrorWhy, "internal error: {0}", "内部错误：{0}"},
    {Message::BadColumnOption,
     "--column takes KEY=NAME, KEY one of price, type, unit, currency, rate or discount, not '{0}'",
     "--column 须是 KEY=列名，KEY 是 price、type、unit、currency、rate 或 discount 之一，而不是“{0}”"},
    {Message::ColumnOptionTwice, "--column {0} is given twice", "--column {0} 给了两次"},
    {Message::ColumnWithoutCsv, "--column is for a --csv file", "--column 只用于 --csv 文件"},
    {Message::SheetWithoutCsv, "--sheet is for a --csv workbook", "--sheet 只用于 --csv 工作簿"},
    {Message::OutputWithoutCsv, "--output is for the answer of a --csv file", "--output 只用于 --csv 文件的结果"},
    {Message::OutputIsInput, "--output {0} is the --csv file itself: the answer goes to another file, so that the sheet stays as it is",
     "--output {0} 就是 --csv 文件本身：结果须写到另一个文件，以免表格被改写"},
    {Message::NoWorkbookOutput, "--output {0}: this build of the program writes no workbooks; name a .csv file",
     "--output {0}：本程序的这一版本不能写出工作簿；请给出 .csv 文件名"},
};
// clang-format on

static_assert(EveryMessageInItsPlace(kMessages),
              "kMessages holds every message, in the enum's order");

} // namespace

// The values are views and the result is a string of its own, so a temporary written inside the
// braces of a call lives long enough. For example, Say(Message::TakesNoValue, {"help"}) gives
// "--help takes no value" in English.
std::string Say(Message message, std::initializer_list<std::string_view> values)
{
    return SayFrom(kMessages, message, values);
}
