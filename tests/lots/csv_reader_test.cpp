// The CSV path of zhongbiaofei-calc in-process, at the edges of its reads and
// writes: a character, a byte-order mark or a line ending split between two
// reads, records longer than the buffer, writes that take fewer bytes than
// asked; and its UTF-8 checker.
#include "lots/csv.h"
#include "lots/shown_text.h"
#include "lots/utf8.h"
#include "tests/lots/chunk_source.h"
#include "tests/lots/utf16_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

std::string utf16le(std::u16string_view text)
{
    return Utf16Bytes(text, false);
}

// `text` in reads that end at the offsets `ends`, and one after the last.
std::vector<std::string> split(const std::string& text, std::vector<std::size_t> ends)
{
    std::vector<std::string> chunks;
    std::size_t start = 0;
    ends.push_back(text.size());
    for (const std::size_t end : ends) {
        chunks.push_back(text.substr(start, end - start));
        start = end;
    }
    return chunks;
}

// Each byte in a read of its own.
std::vector<std::string> bytewise(const std::string& text)
{
    std::vector<std::string> chunks;
    for (const char c : text)
        chunks.emplace_back(1, c);
    return chunks;
}

std::string join(const std::vector<std::string>& chunks)
{
    std::string text;
    for (const std::string& chunk : chunks)
        text += chunk;
    return text;
}

// A CSV given whole, and what its calculation writes and says.
struct CsvCase
{
    const char* name;
    std::string in;
    std::string out;
    std::string err;
};

TEST(CsvReader, PiecesSplitBetweenReads)
{
    const struct
    {
        const char* name;
        std::vector<std::string> chunks;
        std::string out;
        std::string err;
    } cases[] = {
        {"a UTF-8 character",
         {"price,type\n500,\xE5\xB7", "\xA5程招标\n"},
         "price,type,fee,message\n500,工程招标,3.8,\n",
         ""},
        {"a GBK character",
         {"price,type\n500,\xB9", "\xA4\xB3\xCC\xD5\xD0\xB1\xEA\n"},
         "price,type,fee,message\n500,\xB9\xA4\xB3\xCC\xD5\xD0\xB1\xEA,3.8,\n",
         ""},
        {"the UTF-8 mark",
         {"\xEF", "\xBB", "\xBFprice\n500\n"},
         "\xEF\xBB\xBFprice,fee,message\n500,5.9,\n",
         ""},
        {"the GB18030 mark",
         {"\x84\x31", "\x95", "\x33price\n500\n"},
         "\x84\x31\x95\x33price,fee,message\n500,5.9,\n",
         ""},
        {"the UTF-16LE mark and a code unit", split(utf16le(u"\uFEFFprice\n500\n"), {1, 15}),
         utf16le(u"\uFEFFprice,fee,message\n500,5.9,\n"), ""},
        {"a surrogate pair", split(utf16le(u"\uFEFFlot,price\n\U0001F600,500\n"), {23, 24, 27}),
         utf16le(u"\uFEFFlot,price,fee,message\n\U0001F600,500,5.9,\n"), ""},
        {"CR at the end of a read, LF at the start of the next",
         {"price\r", "\n500\r", "\n5\"0\r", "\n600\n"},
         "price,fee,message\n500,5.9,\n600,6.7,\n",
         "line 3: a quote inside a field that is not quoted\n"},
    };
    for (const auto& c : cases) {
        const CsvRun run = RunCsvInProcess(c.chunks);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        // The same bytes one at a time, and all at once, give the same answer.
        const CsvRun oneByOne = RunCsvInProcess(bytewise(join(c.chunks)));
        EXPECT_EQ(oneByOne.out, c.out) << c.name << ", a byte per read";
        const CsvRun whole = RunCsvInProcess({join(c.chunks)});
        EXPECT_EQ(whole.out, c.out) << c.name << ", in one read";
    }
}

TEST(CsvReader, RecordsUpToTheLimitAcrossReadsAndLongerOnesNamed)
{
    // A header and a field each of the limit (64 KiB) over reads that do not
    // line up with the input's buffer; then a line one byte too long, named
    // and skipped, and the row after it.
    const std::string longName(kRecordLimit - 6, 'n'); // with "\tprice"
    const std::string longLot(kRecordLimit - 6, 'x'); // with two quotes and "\t500"
    const std::string tooLong(kRecordLimit - 2, 'y'); // with "\t50": one byte over
    const std::string in =
        longName + "\tprice\n\"" + longLot + "\"\t500\n" + tooLong + "\t50\n1\t600\n";
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < in.size(); at += 5000)
        chunks.push_back(in.substr(at, 5000));
    const CsvRun run = RunCsvInProcess(chunks);
    EXPECT_TRUE(run.out ==
                longName + "\tprice\tfee\tmessage\n" + longLot + "\t500\t5.9\t\n" +
                    "1\t600\t6.7\t\n")
        << run.out.size() << " bytes";
    EXPECT_EQ(run.err, "line 3: a record longer than 65536 bytes\n");
    EXPECT_EQ(run.status, 65);
}

// The limit counts a record's bytes, not the line end after it.
TEST(CsvReader, TheLimitWhateverEndsTheRecord)
{
    const std::string atLimit = std::string(kRecordLimit - 4, '0') + "500,"; // 500, no lot
    const std::string overLimit = "0" + atLimit;
    const std::string answer = atLimit + ",5.9,\n";
    const std::string tooLong = "line 2: a record longer than 65536 bytes\n";
    const struct
    {
        const char* name;
        std::string in;
        std::string rows; // after the header's answer
        std::string err;
    } cases[] = {
        {"65536 bytes and LF", atLimit + "\n600,2\n", answer + "600,2,6.7,\n", ""},
        {"65536 bytes and CR LF", atLimit + "\r\n600,2\r\n", answer + "600,2,6.7,\n", ""},
        {"65536 bytes at the end", atLimit, answer, ""},
        {"65537 bytes and LF", overLimit + "\n600,2\n", "600,2,6.7,\n", tooLong},
        {"65537 bytes and CR LF", overLimit + "\r\n600,2\r\n", "600,2,6.7,\n", tooLong},
        {"65537 bytes at the end", overLimit, "", tooLong},
    };
    for (const auto& c : cases) {
        const CsvRun run = RunCsvInProcess({"price,lot\n" + c.in});
        EXPECT_TRUE(run.out == "price,lot,fee,message\n" + c.rows) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

// The header's separator is told by its first kRecordLimit bytes, counted
// from where the header starts, blank lines before it not counted.
TEST(CsvReader, TheSeparatorIsToldWithinTheLimit)
{
    // A first line longer than the limit with a tab near its start and its
    // only comma at `commaAt` of the line.
    const auto longLine = [](std::size_t commaAt) {
        std::string line = "a\t" + std::string(kRecordLimit + 400, 'x') + "\n";
        line[commaAt] = ',';
        return line;
    };
    const std::string rows = "price\tlot\n500\t1\n";
    const CsvCase cases[] = {
        {"the comma just past the limit: tabs", longLine(kRecordLimit) + rows,
         "price\tlot\tfee\tmessage\n500\t1\t5.9\t\n", "line 1: a record longer than 65536 bytes\n"},
        {"the comma within the limit after 1000 blank lines: a comma",
         std::string(1000, '\n') + longLine(kRecordLimit - 500) + rows, "",
         "line 1001: a record longer than 65536 bytes\n"
         "no header with a price column among the first 32 records; line 1002 "
         "holds 'price\\x09lot'; --column price=NAME names the price column\n"},
    };
    for (const auto& c : cases) {
        const CsvRun run = RunCsvInProcess({c.in});
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, 65) << c.name;
    }
}

// A quote that never closes costs the line it opened on, not the lines after
// it; one that closes on a later line is one field.
TEST(CsvReader, AStrayQuoteCostsItsLineAlone)
{
    std::string many;
    for (int lot = 3; lot <= 5000; ++lot)
        many += std::to_string(lot) + ",500\n";
    std::string manyAnswers;
    for (int lot = 3; lot <= 5000; ++lot)
        manyAnswers += std::to_string(lot) + ",500,5.9,\n";
    const CsvCase cases[] = {
        {"closed by no line of a short file", "lot,price\n1,500\n2,\"500,goods\n3,600\n4,700",
         "lot,price,fee,message\n1,500,5.9,\n3,600,6.7,\n4,700,7.5,\n",
         "line 3: a quoted field is not closed\n"},
        {"with CR LF", "lot,price\r\n1,\"500\r\n2,600\r\n3,700\r\n",
         "lot,price,fee,message\n2,600,6.7,\n3,700,7.5,\n",
         "line 2: a quoted field is not closed\n"},
        {"on the last line", "lot,price\n1,500\n2,\"6", "lot,price,fee,message\n1,500,5.9,\n",
         "line 3: a quoted field is not closed\n"},
        {"closed by the limit, 5000 lots after it", "lot,price\n1,500\n2,\"500,goods\n" + many,
         "lot,price,fee,message\n1,500,5.9,\n" + manyAnswers,
         "line 3: a quoted field is not closed\n"},
        {"a line named after a field of two lines",
         "lot,price\r\n1,\"5\r\n5\"\r\n2,\"7\"x\r\n3,8\r\n",
         "lot,price,fee,message\n1,\"5\r\n5\",,您的输入有错，请核对！\n3,8,0.12,\n",
         "line 4: a character after the closing quote of a field\n"},
        {"a long line named after a quote that never closes",
         "lot,price\n1,\"5\n2,6\n3," + std::string(70000, '9') + "\n4,7\n",
         "lot,price,fee,message\n2,6,0.09,\n4,7,0.105,\n",
         "line 2: a quoted field is not closed\n"
         "line 4: a record longer than 65536 bytes\n"},
        {"closed on a later line", "lot,price\n\"1\nand 2\",500\n3,600\n",
         "lot,price,fee,message\n\"1\nand 2\",500,5.9,\n3,600,6.7,\n", ""},
    };
    for (const auto& c : cases) {
        // From a file read whole and from a pipe in small pieces.
        for (const std::size_t piece : {c.in.size(), std::size_t(7)}) {
            std::vector<std::string> chunks;
            for (std::size_t at = 0; at < c.in.size(); at += piece)
                chunks.push_back(c.in.substr(at, piece));
            const CsvRun run = RunCsvInProcess(chunks);
            EXPECT_TRUE(run.out == c.out) << c.name << ", in pieces of " << piece;
            EXPECT_EQ(run.err, c.err) << c.name << ", in pieces of " << piece;
            EXPECT_EQ(run.status, c.err.empty() ? 0 : 65) << c.name;
        }
    }
}

TEST(Utf8, CharactersAndWhatIsNotOne)
{
    const struct
    {
        std::string text;
        std::size_t first; // Utf8CharacterLength
        std::size_t longest; // LongestUtf8Character
    } cases[] = {
        {"", 0, 1},
        {"abcdefghijkl", 1, 1},
        {"\xC2\xA0", 2, 2},
        {"abcdefgh\xD4\xAA", 1, 2},
        {"工", 3, 3},
        {"\xF0\x9F\x98\x80", 4, 4},
        {"\xF4\x8F\xBF\xBF", 4, 4}, // U+10FFFF
        {"\x80", 0, 0}, // a continuation byte alone
        {"\xC0\x80", 0, 0}, // overlong
        {"\xE0\x80\x80", 0, 0}, // overlong
        {"\xF0\x80\x80\x80", 0, 0}, // overlong
        {"\xED\xA0\x80", 0, 0}, // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // above U+10FFFF
        {"\xE5\xB7", 0, 0}, // cut short
        {"\xFF", 0, 0},
        {"abcdefgh\xE5\xB7", 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CharacterLength(c.text), c.first) << ::testing::PrintToString(c.text);
        EXPECT_EQ(LongestUtf8Character(c.text), c.longest) << ::testing::PrintToString(c.text);
    }
}

TEST(ShownText, ControlsAndInvalidBytesEscaped)
{
    EXPECT_EQ(ShownText("工程 招标 abc"), "工程 招标 abc");
    EXPECT_EQ(ShownText("\x1b[2J\x7f"), "\\x1b[2J\\x7f");
    EXPECT_EQ(ShownText("a\xC2\x9b"
                        "b\xC2\xA0"),
              "a\\xc2\\x9bb\xC2\xA0"); // C1 escaped, NBSP kept
    EXPECT_EQ(ShownText("\xE5\xB7"
                        "x\xFF"),
              "\\xe5\\xb7x\\xff");
    EXPECT_EQ(ShownText(std::string("a\0b", 3)), "a\\x00b");
}

} // namespace
