/*
 * Holds the English and Chinese text of each SheetMessage and fills in its placeholders. Say
 * passes the table to SayFrom, which takes the row at the enum's value, picks the language by
 * MessageLanguage and hands the pattern to FormattedMessage. Because the row is found by position,
 * a new message needs its enum value and its row at the same place; the static_assert stops the
 * build otherwise. The chosen language is one setting for the whole process, shared with other
 * tables that go through SayFrom.
 */
#include "lots/messages.h"

#include "lots/message_table.h"

namespace {

// clang-format off
constexpr MessageTexts<SheetMessage> kMessages[] = {
    {SheetMessage::ListComma, ", ", "、"},
    {SheetMessage::ListOr, " or ", "或"},
    {SheetMessage::NotAChoice, "{0} '{1}' is none of the choices", "{0}“{1}”不是可选的值"},
    {SheetMessage::TypeWord, "type", "服务类型"},
    {SheetMessage::UnitWord, "unit", "单位"},
    {SheetMessage::CurrencyWord, "currency", "投标货币"},
    {SheetMessage::OnLine, "line {0}: {1}", "第 {0} 行：{1}"},
    {SheetMessage::QuoteNotClosed, "a quoted field is not closed", "引号中的字段没有闭合"},
    {SheetMessage::RecordTooLong, "a record longer than {0} bytes", "记录超过 {0} 字节"},
    {SheetMessage::AfterClosingQuote, "a character after the closing quote of a field",
     "字段的闭合引号后还有字符"},
    {SheetMessage::QuoteInsideField, "a quote inside a field that is not quoted", "没有引号的字段中有引号"},
    {SheetMessage::FieldCount, "{0} fields where the header has {1}", "有 {0} 个字段，而表头有 {1} 个"},
    {SheetMessage::NoHeaderLine, "the CSV has no header line", "CSV 没有表头行"},
    {SheetMessage::HeaderHasNul,
     "the header has NUL bytes, as UTF-16 without a byte-order mark has; --encoding utf-16le or utf-16be reads it",
     "表头含有 NUL 字节，如同没有字节顺序标记的 UTF-16；--encoding utf-16le 或 utf-16be 可以读取它"},
    {SheetMessage::ColumnTwice, "the header has the column {0} twice", "表头有两个 {0} 列"},
    {SheetMessage::NoHeaderFound,
     "no header with a price column among the first {0} records; line {1} holds {2}; --column price=NAME names the price column",
     "前 {0} 条记录中没有含中标价（price）列的表头；第 {1} 行是{2}；--column price=列名 可指定中标价列"},
    {SheetMessage::NoHeaderFoundForWindow,
     "no header with a price column among the first {0} records; line {1} holds {2}; name the header of the price column 中标价 (or price)",
     "前 {0} 条记录中没有含中标价列的表头；第 {1} 行是{2}；请把中标价所在列的表头改为“中标价”"},
    {SheetMessage::NotInEncoding, "bytes that are not {0}, the encoding the input is read in (--encoding names another)",
     "有不是 {0} 的字节，而输入是按这种编码读的（--encoding 可指定别的编码）"},
    {SheetMessage::HeaderUnitAgainstOption, "the price column '{0}' is in {1}, but --unit is {2}",
     "中标价列“{0}”以{1}计，而 --unit 是 {2}"},
    {SheetMessage::RowUnitAgainstHeader, "unit '{0}' is not {1}, the unit of the price column '{2}'",
     "单位“{0}”与中标价列“{2}”的单位（{1}）不符"},
    {SheetMessage::ColumnNotInHeader, "--column {0}={1}: the header has no such column",
     "--column {0}={1}：表头没有这一列"},
    {SheetMessage::IgnoredColumnHasWords,
     "the column '{0}' holds '{1}', which is a {2}, but it is not read; --column {3}={0} reads it",
     "“{0}”列的“{1}”是{2}，但这一列没有读取；--column {3}={0} 可读取它"},
    {SheetMessage::IgnoredColumnHasWordsForWindow,
     "the column '{0}' holds '{1}', which is a {2}, but it is not read; name its header {4} (or {3}) to have it read",
     "“{0}”列的“{1}”是{2}，但这一列没有读取；请把这一列的表头改为“{4}”"},
    {SheetMessage::Workbook, "{0} is a spreadsheet workbook, not a CSV: save it as \"CSV (Comma delimited)\"",
     "{0}是电子表格工作簿，不是 CSV：请另存为“CSV（逗号分隔）”"},
    {SheetMessage::CellUnitAgainstHeader, "price '{0}' is in {1}, but the price column '{2}' is in {3}",
     "中标价“{0}”以{1}计，而中标价列“{2}”以{3}计"},
    {SheetMessage::CellUnitAgainstUnitCell, "price '{0}' is in {1}, but the unit is '{2}'",
     "中标价“{0}”以{1}计，而单位是“{2}”"},
    {SheetMessage::CellUnitAgainstOption, "price '{0}' is in {1}, but --unit is {2}",
     "中标价“{0}”以{1}计，而 --unit 是 {2}"},
    {SheetMessage::TotalMissingFee, "no total: line {0} has no fee", "无合计：第 {0} 行没有服务费"},
    {SheetMessage::TotalMixedUnits, "no total: the fees above are in {0} and in {1}",
     "无合计：以上服务费有的以{0}计，有的以{1}计"},
    {SheetMessage::OldWorkbook, "{0} is an Excel 97-2003 workbook: save it as .xlsx or CSV",
     "{0}是 Excel 97-2003 工作簿：请另存为 .xlsx 或 CSV"},
    {SheetMessage::OpenDocumentWorkbook, "{0} is an OpenDocument workbook: save it as .xlsx or CSV",
     "{0}是 OpenDocument 工作簿：请另存为 .xlsx 或 CSV"},
    {SheetMessage::DamagedWorkbook,
     "{0} is not a whole .xlsx workbook: {1} cannot be read; open it in Excel, WPS or LibreOffice and save it again",
     "{0}不是完好的 .xlsx 工作簿：{1}无法读取；请用 Excel、WPS 或 LibreOffice 打开后重新保存"},
    {SheetMessage::ZipDirectory, "its zip directory", "其 zip 目录"},
    {SheetMessage::WorkbookPart, "its part {0}", "其中的 {0} "},
    {SheetMessage::WorkbookTooLarge,
     "{0}: its part {1} unpacks to more than {2} MiB, far more than a sheet of lots holds; it is not read",
     "{0}：其中的 {1} 解压后超过 {2} MiB，远超一张项目表的大小，不予读取"},
    {SheetMessage::WorkbookFromPipe,
     "{0} is a workbook, which is read from a file, not from a pipe: give the file's name",
     "{0}是工作簿，只能从文件读取，不能从管道读取：请给出文件名"},
    {SheetMessage::NoSuchSheet, "--sheet {0}: the workbook has no such sheet; its sheets are {1}",
     "--sheet {0}：工作簿中没有这张工作表；它的工作表是 {1}"},
    {SheetMessage::SheetOfCsv, "--sheet {0}: {1} is a CSV, which has no sheets",
     "--sheet {0}：{1}是 CSV，没有工作表"},
    {SheetMessage::ErrorValue, "cell {0} holds the error {1}", "单元格 {0} 是错误值 {1}"},
    {SheetMessage::CannotRead, "cannot read {0}: {1}", "无法读取 {0}：{1}"},
    {SheetMessage::CannotWriteFile, "cannot write {0}: {1}; the file is left as it was",
     "无法写入 {0}：{1}；该文件保持原样"},
    {SheetMessage::BatchLinesSkipped, " {0} lines could not be read and were skipped; the first: {1}",
     "有 {0} 行无法读取，已跳过；第一处：{1}"},
    {SheetMessage::AnswerIsSheet, "The answer cannot be saved over the sheet itself: choose another file.",
     "结果不能保存到表格本身，请另选一个文件。"},
    {SheetMessage::NoWorkbookAnswer,
     "This build of the program saves no workbooks: save the answer of the sheet as a .csv file.",
     "本程序的这一版本不能保存工作簿：请把结果另存为 .csv 文件。"},
    {SheetMessage::BatchCancelled, "Cancelled: no answer was saved.", "已取消：没有保存任何结果。"},
    {SheetMessage::BatchProgress, "Calculating: {0} rows so far", "正在计算：已完成 {0} 行"},
    {SheetMessage::BatchDone,
     "Calculated {0} lots, {1} of them with a message: see the column message. The answer is saved to {2}.",
     "已计算 {0} 个项目，其中 {1} 个有提示，见“提示”列。结果已保存到 {2}。"},
    {SheetMessage::BatchTypeFilledIn, "The sheet has no type column: calculated as {0}.",
     "表中没有服务类型列，按“{0}”计算。"},
    {SheetMessage::BatchCurrencyFilledIn, "The sheet has no currency column: prices are in {0}.",
     "表中没有币种列，按“{0}”计算。"},
    {SheetMessage::BatchDiscountFilledIn, "The sheet has no discount column: {0} % of the fee is charged.",
     "表中没有优惠折扣列，按服务费的 {0}% 收取。"},
};
// clang-format on

static_assert(EveryMessageInItsPlace(kMessages),
              "kMessages holds every message, in the enum's order");

// Read at each message, so a change affects the messages made after it and not strings already
// returned. It is a plain variable without a lock: a change must not run at the same time as a Say
// on another thread.
Language g_language = Language::English;

} // namespace

void SetMessageLanguage(Language language)
{
    g_language = language;
}

// SayFrom is a template in a header and cannot see g_language, which is local to this file, so it
// asks here.
Language MessageLanguage()
{
    return g_language;
}

// Scans the pattern once from left to right, copying plain bytes and replacing placeholders of
// exactly one digit, so a pattern can use at most ten values, {0} to {9}. A value may be used
// twice, in another order or not at all, which lets the two languages differ: the Chinese
// IgnoredColumnHasWordsForWindow uses {4} but not {3}, while the English uses both. The values are
// views and need to live only until the call returns, since the result is a string of its own;
// temporaries in the caller's list are therefore fine.
std::string FormattedMessage(std::string_view pattern,
                             std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        // The closing brace must stand two places on, which also proves that pattern[i + 1]
        // exists. Anything else, such as "{}", "{10}" or a brace never closed, is not a
        // placeholder and is copied as it is. When find gives npos, the comparison fails too.
        if (pattern[i] == '{' && close == i + 2 && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const std::size_t index = std::size_t(pattern[i + 1] - '0');
            // A placeholder without a value leaves nothing in the text: "{2}" with two values
            // disappears.
            if (index < values.size())
                text += values.begin()[index];
            // Moves to the closing brace, and the loop's ++i steps past it. In "line {0}: {1}" the
            // first brace is at 5 and its close at 7, so copying resumes with the colon at 8. The
            // inserted value is not scanned again, so a cell that itself contains "{1}" is shown
            // literally.
            i = close;
        } else {
            // Copies byte by byte, which keeps Chinese text whole: in UTF-8 no byte of a
            // multi-byte character equals a brace or a digit.
            text += pattern[i];
        }
    }
    return text;
}

// The values must come in the order of the placeholder numbers that the message's row uses in the
// table above. Nothing checks their count. SheetMessage::Count has no row and must not be passed.
std::string Say(SheetMessage message, std::initializer_list<std::string_view> values)
{
    return SayFrom(kMessages, message, values);
}
