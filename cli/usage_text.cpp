#include "cli/usage_text.h"

#include "cli/program.h"
#include "fee/fee.h"
#include "lots/choices.h"
#include "lots/column_names.h"
#include "lots/csv.h"
#include "lots/encoding.h"
#include "lots/exit_status.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kEnglish = R"(usage: @NAME@ [OPTIONS] PRICE
       @NAME@ [OPTIONS] --csv FILE

Calculates the service fee of a tender agency on a winning bid, as the window
中标服务费计算 does, and prints the fee text exactly as the window shows it.

  PRICE               the winning-bid price in the chosen unit
  --type TYPE         @TYPES@, or @TYPE_NAMES@ (@TYPE@)
  --unit UNIT         @UNITS@, or @UNIT_NAMES@ (@UNIT@: @UNIT_NAME@)
  --currency CUR      @CURRENCIES@, or @CURRENCY_NAMES@ (@CURRENCY@)
  --rate TEXT         renminbi per 100 units of the currency
                      (the window's preset: @USD_RATE@ for @USD@, @EUR_RATE@ for @EUR@)
  --discount TEXT     the percentage of the fee that is charged (no discount)
  --separator C       the decimal separator (the user's locale: LC_NUMERIC;
                      on Windows the regional format): one printable ASCII
                      character, not a digit, + - e E or a quote
  --explain           print the calculation step by step (one lot only),
                      ending with the fee in yuan in capitals (大写)
  --csv FILE          calculate one lot per row of a sheet saved as CSV (- for
                      standard input): a header, the first of the first 32
                      records with a price column (the records above it are
                      copied through), with optional columns of type, unit,
                      currency, rate and discount, each named in any case,
                      or by a Chinese name with or without blanks or line
                      breaks inside it:
@COLUMN_NAMES@                      a price name followed by a unit in brackets, as in
                      price (yuan) or 中标金额（万元）, gives every row's unit
                      (a unit cell that names the other unit is refused);
                      price, rate and discount cells are read as a paste
                      into the window reads them (1,234.50, ￥500); a price
                      ending in 元 or 万元 is in that unit (refused in its
                      row where another unit is said), a discount ending in
                      % that percentage; an empty cell takes the option's
                      value (an empty price is an error); a sheet whose
                      first lot has a type, unit or currency word in a
                      column that is not read is refused; blank rows are
                      copied; a row starting 合计, 总计, 共计 or Total gets
                      the sum of the fees since the previous one, a row
                      starting 小计 or Subtotal since the previous total of
                      any kind; @WORKBOOKS@;
                      prints the rows with fee and message
                      (应收服务费 and 提示 under a Chinese price name); lines
                      may end in LF, CRLF or CR; fields are separated by tabs
                      when the header has tabs and no comma; a record
                      longer than @RECORD_LIMIT@ bytes is named and skipped, and a
                      quote that is not closed costs the line it opened on
  --column KEY=NAME   with --csv, the column NAME of the header is the column
                      KEY (price, type, unit, currency, rate or discount),
                      for names not listed above; repeatable
  --capitals          with --csv, a column capitals (大写) after fee: the fee
                      in yuan in capitals, empty where there is none
  --sheet NAME        with --csv, the sheet of the workbook to read (else its
                      first)
  --output FILE       with --csv, the answer goes to FILE instead of standard
                      output, and takes its place only once it is whole: @OUTPUT@
  --encoding ENC      @ENCODINGS@, or @ENCODING_ALIASES@:
                      the CSV's encoding (GB18030 includes GBK); without it a
                      byte-order mark decides, else the first row that is not
                      valid UTF-8 (GB18030) or holds Chinese in UTF-8 (UTF-8),
                      else UTF-8; the output is in the input's encoding, with
                      its byte-order mark
  -h, --help          print this text
  --version           print the program's name and version

A long option may be shortened to any prefix that is not ambiguous (--expl).
A lot's messages go to standard error in the window's words, the program's
own in the user's language (LC_ALL, LC_MESSAGES or LANG; on Windows the
display language). Exit status:
@EXIT_STATUSES@)";

constexpr std::string_view kChinese = R"(用法：@NAME@ [选项] 价格
      @NAME@ [选项] --csv 文件

按“中标服务费计算”窗口的算法计算招标代理机构对中标价收取的服务费，
并照窗口显示的样子打印服务费。

  价格                以所选单位计的中标价
  --type 类型         @TYPES@，或 @TYPE_NAMES@（默认 @TYPE@）
  --unit 单位         @UNITS@，或 @UNIT_NAMES@（默认 @UNIT@：@UNIT_NAME@）
  --currency 币种     @CURRENCIES@，或 @CURRENCY_NAMES@（默认 @CURRENCY@）
  --rate 汇率         每100单位外币兑换人民币的数额
                      （窗口的预设：@USD@ 为 @USD_RATE@，@EUR@ 为 @EUR_RATE@）
  --discount 折扣     按服务费的百分之几收取（默认不优惠）
  --separator 字符    小数点（默认取用户的区域设置：LC_NUMERIC；Windows 上为
                      区域格式）：一个可打印的 ASCII 字符，不能是数字、
                      + - e E 或引号
  --explain           逐步列出计算过程（只限一笔），最后是以元计的服务费大写
  --csv 文件          按另存为 CSV 的表格逐行计算，每行一笔（- 表示标准输入）：
                      表头是前 32 条记录中第一条含中标价列的记录（其上的
                      记录原样照录），可有服务类型、单位、投标货币、汇率和
                      优惠折扣列；英文列名不分大小写，中文列名中间可有空格
                      或换行：
@COLUMN_NAMES@                      中标价列名后括号中的单位，如 中标金额（万元） 或
                      price (yuan)，是每一行的单位（单位列写着另一单位的行
                      不予计算）；中标价、汇率和优惠折扣单元格按粘贴到窗口
                      的规则读取（1,234.50、￥500）；以 元 或 万元 结尾的
                      中标价以该单位计（与别处所说单位不符的行不予计算），
                      以 % 结尾的折扣即该百分数；空单元格取相应选项的值
                      （价格为空则是错误）；首个项目在未读取的列中写有服务
                      类型、单位或币种的表格不予计算；空行照录；以 合计、
                      总计、共计 或 Total 开头的行给出自上一个这类行以来的
                      服务费之和，以 小计 或 Subtotal 开头的行给出自上一个
                      合计或小计行以来的和；@WORKBOOKS@；
                      输出各行并附上 fee 和
                      message 两列（中标价列名为中文时是 应收服务费 和
                      提示）；行尾可以是 LF、CRLF 或 CR；
                      表头有制表符而没有逗号时，字段以制表符分隔；超过
                      @RECORD_LIMIT@ 字节的记录会被指出并跳过，没有闭合的引号
                      只影响它所在的那一行
  --column KEY=列名   与 --csv 同用：表头中名为“列名”的列即 KEY 列（price、
                      type、unit、currency、rate 或 discount），用于上面没有
                      列出的列名；可多次给出
  --capitals          与 --csv 同用：在 fee 后加一列 capitals（大写），即以
                      元计的服务费大写，没有服务费或大写时为空
  --sheet 名称        与 --csv 同用：要读取的工作簿中的工作表（默认第一张）
  --output 文件       与 --csv 同用：结果写到该文件而不是标准输出，全部算完后
                      才取代原有的文件；@OUTPUT@
  --encoding 编码     @ENCODINGS@，或 @ENCODING_ALIASES@：
                      CSV 的编码（GB18030 包括 GBK）；不给出时由字节顺序标记
                      决定，否则由第一行不是有效 UTF-8 的（GB18030）或含有
                      UTF-8 汉字的（UTF-8）决定，否则为 UTF-8；输出采用输入的
                      编码及其字节顺序标记
  -h, --help          显示本说明
  --version           显示程序名和版本

长选项可以缩写为不致混淆的前缀（如 --expl）。
每一笔的消息以窗口的措辞写到标准错误，程序自己的消息用用户的语言（LC_ALL、
LC_MESSAGES 或 LANG；Windows 上为显示语言）。退出状态：
@EXIT_STATUSES@)";

// "a|b|c" of a list of names.
template<typename Names> std::string joined(const Names& names)
{
    std::string text;
    for (const std::string_view name : names)
        text.append(text.empty() ? "" : "|").append(name);
    return text;
}

// `text` with each "@KEY@" of `values` replaced by its value.
std::string substituted(std::string text,
                        std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    for (const auto& [key, value] : values) {
        const std::string marker = std::string(1, '@').append(key).append(1, '@');
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// The names of each column of a CSV, a line each, under the option's text.
std::string columnNameLines()
{
    std::string lines;
    for (int column = 0; column < kCsvColumnCount; ++column)
        lines += std::string(24, ' ') + ColumnNamesOf(CsvColumn(column)) + "\n";
    return lines;
}

// The exit statuses, one per line, and the order in which those of a batch win.
std::string exitStatusLines(Language language)
{
    const bool chinese = language == Language::Chinese;
    std::string lines;
    std::vector<const ExitStatus*> batchOrder;
    for (const ExitStatus& status : kExitStatuses) {
        const std::string code = std::to_string(status.code);
        lines += "  " + code + std::string(4 - code.size(), ' ') +
            std::string(chinese ? status.meaningInChinese : status.meaning) + "\n";
        if (status.batchRank > 0)
            batchOrder.push_back(&status);
    }
    std::sort(batchOrder.begin(), batchOrder.end(),
              [](const ExitStatus* a, const ExitStatus* b) { return a->batchRank > b->batchRank; });
    std::string order;
    for (const ExitStatus* status : batchOrder)
        order += (order.empty() ? "" : chinese ? "、" : ", ") + std::to_string(status->code);
    return lines +
        (chinese ? "用 --csv 时，取 " + order + " 中第一个适用的。\n"
                 : "With --csv, the first of " + order + " that applies.\n");
}

// What this build does with workbooks, in the help's lines.
struct WorkbookHelp
{
    std::string_view read;
    std::string_view output;
};

#if ZHONGBIAOFEI_WORKBOOKS
constexpr WorkbookHelp kEnglishWorkbooks {
    "an .xlsx workbook is read as its cells\n"
    "                      show (its first sheet, or --sheet's), answered as\n"
    "                      CSV in UTF-8 with its mark; an .xls, .et or .ods\n"
    "                      workbook is refused",
    "a\n"
    "                      workbook when FILE ends in .xlsx (the fee a number\n"
    "                      shown as here), else CSV; not the --csv file itself"};
constexpr WorkbookHelp kChineseWorkbooks {
    ".xlsx 工作簿按单元格显示\n"
    "                      的内容读取（第一张工作表或 --sheet 指定的），结果是带\n"
    "                      字节顺序标记的 UTF-8 CSV；.xls、.et、.ods 工作簿不予\n"
    "                      计算",
    "文件名以 .xlsx 结尾时\n"
    "                      写成工作簿（服务费是照此处显示的数字），否则写成 CSV；\n"
    "                      不能是 --csv 文件本身"};
#else
constexpr WorkbookHelp kEnglishWorkbooks {
    "a workbook (.xlsx, .xls) is refused",
    "CSV\n"
    "                      (this build writes no workbooks); not the --csv file\n"
    "                      itself"};
constexpr WorkbookHelp kChineseWorkbooks {
    "工作簿（.xlsx、.xls）不予计算",
    "写成 CSV（本版本\n"
    "                      不能写出工作簿）；不能是 --csv 文件本身"};
#endif

std::string buildUsageText(Language language)
{
    const WorkbookHelp& workbooks =
        language == Language::Chinese ? kChineseWorkbooks : kEnglishWorkbooks;
    const FeeRequest defaults;
    const auto index = [](int value) { return std::size_t(value); };
    std::vector<std::string_view> encodings, encodingAliases;
    for (const EncodingInfo& info : kEncodings) {
        encodings.push_back(info.option);
        encodingAliases.push_back(info.alias);
    }
    return substituted(
        std::string(language == Language::Chinese ? kChinese : kEnglish),
        {
            {"NAME", std::string(kProgramName)},
            {"TYPES", joined(kServiceTypeOptions)},
            {"TYPE_NAMES", joined(kServiceTypeNames)},
            {"TYPE", std::string(kServiceTypeOptions[index(defaults.ServiceType)])},
            {"UNITS", joined(kUnitOptions)},
            {"UNIT_NAMES", joined(kUnitNames)},
            {"UNIT", std::string(kUnitOptions[index(defaults.UnitIndex)])},
            {"UNIT_NAME", std::string(kUnitNames[index(defaults.UnitIndex)])},
            {"CURRENCIES", joined(kCurrencyOptions)},
            {"CURRENCY_NAMES", joined(kCurrencyNames)},
            {"CURRENCY", std::string(kCurrencyOptions[index(defaults.CurrencyIndex)])},
            {"USD_RATE", std::string(kRatePresets[1])},
            {"USD", std::string(kCurrencyOptions[1])},
            {"EUR_RATE", std::string(kRatePresets[2])},
            {"EUR", std::string(kCurrencyOptions[2])},
            {"ENCODINGS", joined(encodings)},
            {"ENCODING_ALIASES", joined(encodingAliases)},
            {"RECORD_LIMIT", std::to_string(kRecordLimit)},
            {"COLUMN_NAMES", columnNameLines()},
            {"EXIT_STATUSES", exitStatusLines(language)},
            {"WORKBOOKS", std::string(workbooks.read)},
            {"OUTPUT", std::string(workbooks.output)},
        });
}

} // namespace

const std::string& UsageText(Language language)
{
    static const std::array<std::string, 2> texts {buildUsageText(Language::English),
                                                   buildUsageText(Language::Chinese)};
    return texts[language == Language::Chinese ? 1 : 0];
}
