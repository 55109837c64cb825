// zhongbiaofei-calc --csv and the encodings of its input: the same bytes get
// the same answer from a file and from a pipe, in UTF-8, GB18030 and UTF-16.
#include "fee/fee.h"
#include "tests/cli/calculator_process.h"
#include "tests/lots/utf16_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::string_literals;

namespace {

// Chinese texts in GBK.
const std::string kGoodsGbk = "\xBB\xF5\xCE\xEF\xD5\xD0\xB1\xEA"; // 货物招标
const std::string kServicesGbk = "\xB7\xFE\xCE\xF1\xD5\xD0\xB1\xEA"; // 服务招标
const std::string kWorksGbk = "\xB9\xA4\xB3\xCC\xD5\xD0\xB1\xEA"; // 工程招标
const std::string kDollarGbk = "\xC3\xC0\xD4\xAA"; // 美元
const std::string kEuroGbk = "\xC5\xB7\xD4\xAA"; // 欧元, also UTF-8's "ŷԪ"
const std::string kYuanGbk = "\xD4\xAA"; // 元, also UTF-8's "Ԫ"
const std::string kPriceMessageGbk = "\xC4\xFA\xB5\xC4\xCA\xE4\xC8\xEB\xD3\xD0\xB4\xED\xA3\xAC"
                                     "\xC7\xEB\xBA\xCB\xB6\xD4\xA3\xA1";
const std::string kPriceMessageUtf8(kPriceMessage);

const std::string kNotUtf8 = "bytes that are not UTF-8, the encoding the input is read in "
                             "(--encoding names another)";

// Equal texts; for a long one the failure shows where they part, since a
// diff of two large texts takes more memory than a test may.
::testing::AssertionResult sameText(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    if (actual.size() + expected.size() < 8192)
        return ::testing::AssertionFailure()
            << "\n  actual: " << ::testing::PrintToString(actual)
            << "\nexpected: " << ::testing::PrintToString(expected);
    const auto parted =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const std::size_t at = std::size_t(parted.first - actual.begin());
    const std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure()
        << "sizes " << actual.size() << " and " << expected.size() << ", first different byte "
        << at << "\n  actual: ..." << ::testing::PrintToString(actual.substr(from, 120))
        << "\nexpected: ..." << ::testing::PrintToString(expected.substr(from, 120));
}

// ASCII rows of lots of 500, at least `size` bytes, and their answers.
struct Rows
{
    std::string in, out;
    int count = 0;
};
Rows asciiRows(std::size_t size)
{
    Rows rows;
    while (rows.in.size() < size) {
        const std::string lot = std::to_string(rows.count++);
        rows.in += lot + ",500,\n";
        rows.out += lot + ",500,,5.9,\n";
    }
    return rows;
}

TEST(CsvEncoding, TheSameBytesFromAFileAndFromAPipe)
{
    const Rows padding = asciiRows(100 * 1024);
    const Rows beyondTheHold = asciiRows(1024 * 1024 + 1);
    const std::string header = "lot,price,type\n", headerOut = "lot,price,type,fee,message\n";
    const struct
    {
        const char* name;
        std::string in;
        std::string out;
        std::string err;
        int status;
    } cases[] = {
        {"GBK after 100 KiB of ASCII", header + padding.in + "9999,500," + kWorksGbk + "\n",
         headerOut + padding.out + "9999,500," + kWorksGbk + ",3.8,\n", "", 0},
        {"UTF-8 after 100 KiB of ASCII", header + padding.in + "9999,500,工程招标\n",
         headerOut + padding.out + "9999,500,工程招标,3.8,\n", "", 0},
        {"a message before the first GBK row", header + "1,abc,\n2,500," + kWorksGbk + "\n",
         headerOut + "1,abc,,," + kPriceMessageGbk + "\n2,500," + kWorksGbk + ",3.8,\n", "", 1},
        {"a message before the first UTF-8 row", header + "1,abc,\n2,500,工程招标\n",
         headerOut + "1,abc,,," + kPriceMessageUtf8 + "\n2,500,工程招标,3.8,\n", "", 1},
        {"元 and 欧元 wait for a row that settles the encoding",
         "price,unit,currency\n1000000," + kYuanGbk + "," + kEuroGbk + "\n500,," + kDollarGbk +
             "\n",
         "price,unit,currency,fee,message\n1000000," + kYuanGbk + "," + kEuroGbk +
             ",95800,\n500,," + kDollarGbk + ",25.65,\n",
         "", 0},
        {"元 and 欧元 alone are UTF-8", "price,unit\n1000000," + kYuanGbk + "\n",
         "price,unit,fee,message\n1000000," + kYuanGbk + ",,unit '" + kYuanGbk +
             "' is none of the choices\n",
         "", 1},
        {"a GBK row after a UTF-8 one", "price,type\n500,工程招标\n600," + kWorksGbk + "\n700,\n",
         "price,type,fee,message\n500,工程招标,3.8,\n700,,7.5,\n",
         "zhongbiaofei-calc: line 3: " + kNotUtf8 + "\n", 65},
        {"1 MiB held decides UTF-8",
         header + "x,abc,\n" + beyondTheHold.in + "y,500," + kWorksGbk + "\n",
         headerOut + "x,abc,,," + kPriceMessageUtf8 + "\n" + beyondTheHold.out,
         "zhongbiaofei-calc: line " + std::to_string(beyondTheHold.count + 3) + ": " + kNotUtf8 +
             "\n",
         65},
        {"no mark, though the first byte is the mark's: 廿", "廿lot,price\n1,500\n",
         "廿lot,price,fee,message\n1,500,5.9,\n", "", 0},
        {"no mark, though the second byte is UTF-16LE's", "\x81\xFElot,price\n1,500\n",
         "\x81\xFElot,price,fee,message\n1,500,5.9,\n", "", 0},
        {"the UTF-8 mark", "\xEF\xBB\xBFprice,type\n500,服务招标\n",
         "\xEF\xBB\xBFprice,type,fee,message\n500,服务招标,4.7,\n", "", 0},
        {"the GB18030 mark", "\x84\x31\x95\x33price,type\n500," + kServicesGbk + "\n",
         "\x84\x31\x95\x33price,type,fee,message\n500," + kServicesGbk + ",4.7,\n", "", 0},
        {"the UTF-16LE mark", Utf16Bytes(u"\uFEFFprice,type\r\n500,服务招标\r\n", false),
         Utf16Bytes(u"\uFEFFprice,type,fee,message\n500,服务招标,4.7,\n", false), "", 0},
        {"the UTF-16BE mark", Utf16Bytes(u"\uFEFFprice,type\n500,服务招标\n", true),
         Utf16Bytes(u"\uFEFFprice,type,fee,message\n500,服务招标,4.7,\n", true), "", 0},
    };
    for (const auto& c : cases) {
        const Result fromFile = RunCalculatorWith({"--csv", WriteTestFile("same-bytes.csv", c.in)});
        const Result fromPipe = RunCalculatorWith({"--csv", "-"}, c.in);
        for (const Result* result : {&fromFile, &fromPipe}) {
            const char* way = result == &fromFile ? "file" : "pipe";
            EXPECT_TRUE(sameText(result->out, c.out)) << c.name << " from a " << way;
            EXPECT_EQ(result->err, c.err) << c.name << " from a " << way;
            EXPECT_EQ(result->status, c.status) << c.name << " from a " << way;
        }
    }
}

TEST(CsvEncoding, GivenEncodingsAndInvalidRecords)
{
    const std::string gbk = "lot,price,type,currency\r\n" + kGoodsGbk + ",500," + kGoodsGbk +
        ",\r\n" + kServicesGbk + ",100," + kServicesGbk + "," + kDollarGbk + "\r\n" + kWorksGbk +
        ",abc," + kWorksGbk + ",\r\n";
    const std::string answered = "lot,price,type,currency,fee,message\n" + kGoodsGbk + ",500," +
        kGoodsGbk + ",,5.9,\n" + kServicesGbk + ",100," + kServicesGbk + "," + kDollarGbk +
        ",6.185,\n" + kWorksGbk + ",abc," + kWorksGbk + ",,," + kPriceMessageGbk + "\n";
    for (const char* name : {"gb18030", "GBK"}) {
        const Result told = RunCalculatorWith({"--csv", "-", "--encoding", name}, gbk);
        EXPECT_EQ(told.out, answered) << name;
        EXPECT_EQ(told.status, 1) << name;
    }

    // Told that it is UTF-8, every GBK row is named and skipped.
    const Result utf8 = RunCalculatorWith({"--csv", "-", "--encoding", "utf-8"}, gbk);
    EXPECT_EQ(utf8.out, "lot,price,type,currency,fee,message\n");
    EXPECT_EQ(utf8.err,
              "zhongbiaofei-calc: line 2: " + kNotUtf8 + "\nzhongbiaofei-calc: line 3: " +
                  kNotUtf8 + "\nzhongbiaofei-calc: line 4: " + kNotUtf8 + "\n");
    EXPECT_EQ(utf8.status, 65);

    // A header that is not in the encoding given stops the batch: its columns
    // cannot be known, so no row is answered.
    const Result header =
        RunCalculatorWith({"--csv", "-", "--encoding", "utf-8"}, "price,\xff\n500,1\n");
    EXPECT_EQ(header.out, "");
    EXPECT_EQ(header.err, "zhongbiaofei-calc: line 1: " + kNotUtf8 + "\n");
    EXPECT_EQ(header.status, 65);

    // Bytes that are not GB18030 even there: the line is named and skipped.
    const Result invalid = RunCalculatorWith(
        {"--csv", "-"}, "price,type\n500," + kGoodsGbk + "\n500,\x81\x20\n600,\n");
    EXPECT_EQ(invalid.out, "price,type,fee,message\n500," + kGoodsGbk + ",5.9,\n600,,6.7,\n");
    EXPECT_EQ(invalid.err,
              "zhongbiaofei-calc: line 3: bytes that are not GB18030, the encoding "
              "the input is read in (--encoding names another)\n");
    EXPECT_EQ(invalid.status, 65);
}

TEST(CsvEncoding, Utf16WithAndWithoutItsMark)
{
    // Without a mark, the option reads it; the answer has no mark either.
    const Result le = RunCalculatorWith({"--csv", "-", "--encoding", "utf-16le"},
                                        Utf16Bytes(u"price,type\n500,工程招标\n", false));
    EXPECT_EQ(le.out, Utf16Bytes(u"price,type,fee,message\n500,工程招标,3.8,\n", false));
    EXPECT_EQ(le.status, 0);
    const Result be = RunCalculatorWith({"--csv", "-", "--encoding", "UTF-16BE"},
                                        Utf16Bytes(u"\uFEFFprice\n500\n", true));
    EXPECT_EQ(be.out, Utf16Bytes(u"\uFEFFprice,fee,message\n500,5.9,\n", true));

    // Without a mark or the option, the NUL bytes of the header are named.
    for (const bool bigEndian : {false, true}) {
        const Result unmarked =
            RunCalculatorWith({"--csv", "-"}, Utf16Bytes(u"price\n500\n", bigEndian));
        EXPECT_EQ(unmarked.out, "");
        EXPECT_EQ(unmarked.err,
                  "zhongbiaofei-calc: line 1: the header has NUL bytes, as UTF-16 without a "
                  "byte-order mark has; --encoding utf-16le or utf-16be reads it\n");
        EXPECT_EQ(unmarked.status, 65);
    }

    // A character beyond the BMP goes back as its pair; a lone surrogate, or
    // an odd byte at the end, makes its record invalid.
    const std::u16string pair = u"\U0001F600\U0001F3FF"; // the last low surrogate, DFFF
    const Result lone = RunCalculatorWith(
        {"--csv", "-"},
        Utf16Bytes(u"\uFEFFlot,price\n" + pair + u",500\n" + u"\xD800,600\n7,700\n8,", false) +
            "9");
    EXPECT_EQ(
        lone.out,
        Utf16Bytes(u"\uFEFFlot,price,fee,message\n" + pair + u",500,5.9,\n7,700,7.5,\n", false));
    EXPECT_EQ(lone.err,
              "zhongbiaofei-calc: line 3: bytes that are not UTF-16LE, the encoding the "
              "input is read in (--encoding names another)\n"
              "zhongbiaofei-calc: line 5: bytes that are not UTF-16LE, the encoding the "
              "input is read in (--encoding names another)\n");
    EXPECT_EQ(lone.status, 65);
}

TEST(CsvEncoding, TabsSeparateFieldsWhenTheHeaderHasNoComma)
{
    // Excel's "Unicode text": UTF-16LE with its mark, tabs, CR LF.
    const Result unicodeText = RunCalculatorWith(
        {"--csv", "-"}, Utf16Bytes(u"\uFEFFlot\tprice\ttype\r\n1,2\t500\t工程招标\r\n", false));
    EXPECT_EQ(
        unicodeText.out,
        Utf16Bytes(u"\uFEFFlot\tprice\ttype\tfee\tmessage\n1,2\t500\t工程招标\t3.8\t\n", false));

    // Tab-separated GBK; a field with a tab is quoted in the answer.
    const Result gbk =
        RunCalculatorWith({"--csv", "-"}, "lot\tprice\ttype\n\"a\tb\"\t500\t" + kWorksGbk + "\n");
    EXPECT_EQ(gbk.out, "lot\tprice\ttype\tfee\tmessage\n\"a\tb\"\t500\t" + kWorksGbk + "\t3.8\t\n");

    // The header's look-ahead reads past a NUL byte to the tab.
    const Result nul =
        RunCalculatorWith({"--csv", "-", "--encoding", "utf-8"}, "a\0b\tprice\nx\t500\n"s);
    EXPECT_EQ(nul.out, "a\0b\tprice\tfee\tmessage\nx\t500\t5.9\t\n"s);
    EXPECT_EQ(nul.status, 0);

    // A header with both keeps the comma; its tabs are part of the fields.
    const Result both = RunCalculatorWith({"--csv", "-"}, "price,a\tb\n500,x\ty\n");
    EXPECT_EQ(both.out, "price,a\tb,fee,message\n500,x\ty,5.9,\n");
}

} // namespace
