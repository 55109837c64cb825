// zhongbiaofei-calc at the edges of its input and output: failed writes and
// reads, line endings, encodings, options that could corrupt a fee, the exit
// status of a batch, and streaming.
#include "fee/fee.h"
#include "lots/csv.h"
#include "tests/cli/calculator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

Result csv(const std::string& input, std::vector<std::string> options = {})
{
    options.insert(options.begin(), {"--csv", "-"});
    Streams streams;
    streams.input = input;
    return RunCalculatorProcess(options, streams);
}

// `rows` lines of a lot and a price, after a header.
std::string manyRows(int rows)
{
    std::string text = "lot,price,type,currency,discount\n";
    for (int i = 0; i < rows; ++i)
        text += std::to_string(i) + "," + std::to_string(i % 997) + ".5,works,usd,80\n";
    return text;
}

TEST(CalculatorOutput, AFailedWriteIsAnError)
{
    const std::vector<std::string> commands[] = {
        {"500"}, {"--explain", "500"}, {"--help"}, {"--csv", "-"}};
    for (const auto& arguments : commands) {
        Streams full;
        full.outputPath = "/dev/full";
        full.input = manyRows(3);
        const Result onFull = RunCalculatorProcess(arguments, full);
        EXPECT_EQ(onFull.status, 74) << arguments[0];
        EXPECT_EQ(onFull.err,
                  "zhongbiaofei-calc: cannot write the output: No space left on device\n")
            << arguments[0];

        Streams closed;
        closed.closeOutput = true;
        closed.input = manyRows(3);
        const Result onClosed = RunCalculatorProcess(arguments, closed);
        EXPECT_EQ(onClosed.status, 74) << arguments[0];
        EXPECT_EQ(onClosed.err, "zhongbiaofei-calc: cannot write the output: Bad file descriptor\n")
            << arguments[0];
    }
}

// The system's own close of standard output, failing after every write went
// through: said, and 74.
TEST(CalculatorOutput, AFailedCloseOfStandardOutputIsAnError)
{
    Streams streams;
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    // The sanitizers' runtime asks to come first; the preloaded close does.
    streams.environment["ASAN_OPTIONS"] =
        std::string(asanOptions ? asanOptions : "") + ":verify_asan_link_order=0";
    streams.environment["LD_PRELOAD"] = CLOSE_FAILS_LIBRARY;
    const Result result = RunCalculatorProcess({"500"}, streams);
    EXPECT_EQ(result.out, "5.9\n");
    EXPECT_EQ(result.err, "zhongbiaofei-calc: cannot write the output: Input/output error\n");
    EXPECT_EQ(result.status, 74);
}

// What reaches a full disk comes first: the answers before a line that is
// not valid are written, and fail, before that line is named.
TEST(CalculatorOutput, AFullDiskIsSaidBeforeTheLinesAfterIt)
{
    Streams full;
    full.outputPath = "/dev/full";
    const Result result = RunCalculatorProcess(
        {"--csv", WriteTestFile("third-line-not-utf8.csv", "price\n500\n\xff\n")}, full);
    EXPECT_EQ(result.err, "zhongbiaofei-calc: cannot write the output: No space left on device\n");
    EXPECT_EQ(result.status, 74);
}

TEST(CalculatorOutput, APipeClosedEarlyWithSigpipeIgnored)
{
    Streams streams;
    streams.input = manyRows(100000);
    streams.closeOutputEarly = true;
    streams.ignoreSigpipe = true;
    const Result ignored = RunCalculatorProcess({"--csv", "-"}, streams);
    EXPECT_EQ(ignored.status, 74);
    EXPECT_EQ(ignored.err, "zhongbiaofei-calc: cannot write the output: Broken pipe\n");

    // With SIGPIPE at its default the signal ends the program, as for any filter.
    streams.ignoreSigpipe = false;
    EXPECT_EQ(RunCalculatorProcess({"--csv", "-"}, streams).status, -1);
}

TEST(CalculatorInput, FailedReads)
{
    const std::string folder = TestFolder() + "a-folder";
    mkdir(folder.c_str(), 0755);
    const struct
    {
        std::string file;
        int status;
        std::string err;
    } rows[] = {
        {folder, 74, "zhongbiaofei-calc: cannot read " + folder + ": Is a directory\n"},
        {"/proc/self/mem", 74,
         "zhongbiaofei-calc: cannot read /proc/self/mem: Input/output error\n"},
        {folder + "/missing.csv", 66,
         "zhongbiaofei-calc: cannot read " + folder + "/missing.csv: No such file or directory\n"},
        {"-", 74, "zhongbiaofei-calc: cannot read standard input: Bad file descriptor\n"},
    };
    for (const auto& row : rows) {
        Streams streams;
        streams.closeInput = true;
        const Result result = RunCalculatorProcess({"--csv", row.file}, streams);
        EXPECT_EQ(result.status, row.status) << row.file;
        EXPECT_EQ(result.out, "") << row.file;
        EXPECT_EQ(result.err, row.err) << row.file;
    }
}

TEST(CalculatorCsv, EveryLineEnding)
{
    const struct
    {
        const char* name;
        std::string input;
        std::string out;
    } rows[] = {
        {"LF", "lot,price\n1,500\n2,600\n", "lot,price,fee,message\n1,500,5.9,\n2,600,6.7,\n"},
        {"CRLF", "lot,price\r\n1,500\r\n2,600\r\n",
         "lot,price,fee,message\n1,500,5.9,\n2,600,6.7,\n"},
        {"CR", "lot,price\r1,500\r2,600\r", "lot,price,fee,message\n1,500,5.9,\n2,600,6.7,\n"},
        {"mixed", "lot,price\r1,500\n2,600\r\n3,700\r\r\n4,800",
         "lot,price,fee,message\n1,500,5.9,\n2,600,6.7,\n3,700,7.5,\n4,800,8.3,\n"},
        {"quoted CR and LF", "lot,price\r\"a\rb\",500\r\"c\nd\r\ne\",600\r",
         "lot,price,fee,message\n\"a\rb\",500,5.9,\n\"c\nd\r\ne\",600,6.7,\n"},
    };
    for (const auto& row : rows) {
        const Result result = csv(row.input);
        EXPECT_EQ(result.out, row.out) << row.name;
        EXPECT_EQ(result.err, "") << row.name;
        EXPECT_EQ(result.status, 0) << row.name;
    }
    // Lines are still counted right after a quoted line break.
    EXPECT_EQ(csv("price\r\"1\r2\"\r5\"0\r").err,
              "zhongbiaofei-calc: line 4: a quote inside a field that is not quoted\n");
}

TEST(CalculatorCsv, AnEmptyPriceIsAnError)
{
    const Result result = csv("lot,price,type\n1,,\n2,500,\n", {"--type", "works"});
    EXPECT_EQ(result.out,
              "lot,price,type,fee,message\n1,,,," + std::string(kPriceMessage) + "\n2,500,,3.8,\n");
    EXPECT_EQ(result.status, 1);
}

TEST(CalculatorOptions, ForbiddenSeparators)
{
    for (const char* separator :
         {"5", "0", "9", "+", "-", "e", "E", " ", "\t", "\"", "'", "\x7f", "\x01", "é", ",,", ""}) {
        const Result result = RunCalculatorProcess({"--separator", separator, "500"});
        EXPECT_EQ(result.status, 64) << separator;
        EXPECT_EQ(result.out, "") << separator;
        EXPECT_EQ(result.err.rfind("zhongbiaofei-calc: --separator takes one printable ASCII "
                                   "character that is not a digit, + - e E or a quote",
                                   0),
                  0u)
            << separator;
    }
    for (const char* separator : {",", ".", "_", "/", "x"})
        EXPECT_EQ(RunCalculatorProcess({"--separator", separator, "500"}).out,
                  "5" + std::string(separator) + "9\n");
}

TEST(CalculatorOptions, MisuseIsSaid)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string err; // the first line of standard error
    } rows[] = {
        {{"--explain", "--csv", "-"},
         "price\n500\n",
         64,
         "zhongbiaofei-calc: --explain explains one lot, not a --csv file"},
        {{"--encoding", "latin1", "--csv", "-"},
         "price\n500\n",
         64,
         "zhongbiaofei-calc: --encoding takes utf-8, gb18030, utf-16le or utf-16be, not 'latin1'"},
        {{"--capitals", "500"},
         "",
         64,
         "zhongbiaofei-calc: --capitals is for a --csv file (--explain shows them for one lot)"},
        {{"--csv", "-"},
         "price,type,price\n500,goods,600\n",
         65,
         "zhongbiaofei-calc: line 1: the header has the column price twice"},
        {{"--csv", "-"},
         "\"price\n",
         65,
         "zhongbiaofei-calc: line 1: a quoted field is not closed"},
        {{"--type", "\x1b[31mred", "500"},
         "",
         64,
         "zhongbiaofei-calc: type '\\x1b[31mred' is none of the choices"},
        {{"--type", "货物\x9b", "500"},
         "",
         64,
         "zhongbiaofei-calc: type '货物\\x9b' is none of the choices"},
        {{"--bogus\x07", "500"}, "", 64, "zhongbiaofei-calc: unknown option --bogus\\x07"},
        {{"--csv", "-"},
         "price,type\n500,\xc2\x9b"
         "x\n",
         1,
         ""},
    };
    for (const auto& row : rows) {
        Streams streams;
        streams.input = row.input;
        const Result result = RunCalculatorProcess(row.arguments, streams);
        EXPECT_EQ(result.status, row.status) << row.err;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), row.err);
    }
    // A choice that is not known is shown escaped in the row's message too.
    EXPECT_EQ(csv("price,type\n500,\x1b[2J\n").out,
              "price,type,fee,message\n500,\x1b[2J,,type '\\x1b[2J' is none of the choices\n");
}

TEST(CalculatorCsv, TheExitStatusTellsTheBatch)
{
    const struct
    {
        const char* name;
        std::string input;
        int status;
    } rows[] = {
        {"every row has a fee", "price,discount\n500,\n500,80%\n", 0},
        {"a price message", "price\n500\nabc\n", 1},
        {"a rate message", "price,currency,rate\n100,usd,x\n500,,\n", 1},
        {"an unknown choice", "price,type\n500,food\n", 1},
        {"every row failed", "price\nabc\n\n", 1},
        {"an overflow", "price\n1e305\nabc\n", 2},
        {"a malformed line wins", "price\n1e305\nabc\n5\"0\n", 65},
        {"a wrong field count wins", "price,type\n1e305,yuan,x\n", 65},
    };
    for (const auto& row : rows)
        EXPECT_EQ(csv(row.input).status, row.status) << row.name;
}

TEST(CalculatorCsv, RowsAreStreamed)
{
    int in, out, err;
    Streams streams;
    const pid_t pid = StartCalculator({"--csv", "-"}, streams, in, out, err);
    ASSERT_GT(pid, 0);
    // Eight times the output buffer of 64 KiB, and the pipe stays open.
    const std::string rows = manyRows(30000);
    ASSERT_GT(rows.size(), 8u * 65536);
    std::thread writer(
        [&] { EXPECT_EQ(write(in, rows.data(), rows.size()), ssize_t(rows.size())); });
    pollfd ready {out, POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, 30000), 1) << "no output while the input is open";
    std::string output;
    std::thread reader([&] { output = ReadAll(out); });
    writer.join();
    close(in);
    reader.join();
    close(err);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'),
              std::count(rows.begin(), rows.end(), '\n'));
}

// The answers so far are out before the program waits for the next row.
TEST(CalculatorCsv, EachAnswerIsOutBeforeTheNextRowIsRead)
{
    int in, out, err;
    const pid_t pid = StartCalculator({"--csv", "-"}, Streams {}, in, out, err);
    ASSERT_GT(pid, 0);
    const std::string first = "price\n500\n";
    ASSERT_EQ(write(in, first.data(), first.size()), ssize_t(first.size()));
    const std::string expected = "price,fee,message\n500,5.9,\n";
    std::string output;
    while (output.size() < expected.size()) {
        pollfd ready {out, POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 30000), 1) << "no answer while the next row is awaited";
        char buffer[256];
        const ssize_t n = read(out, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        output.append(buffer, std::size_t(n));
    }
    EXPECT_EQ(output, expected);
    ASSERT_EQ(write(in, "600\n", 4), 4);
    close(in);
    EXPECT_EQ(ReadAll(out), "600,6.7,\n");
    close(err);
    EXPECT_EQ(WaitForExit(pid), 0);
}

// Under AddressSanitizer the program's peak memory is mostly the sanitizer's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryTells = false;
#else
constexpr bool kPeakMemoryTells = true;
#endif

// A line of 100 MB, and a stray quote that would take the rest of a file
// into one field: each named and skipped, the next line read, in memory that
// does not grow with them (the peak resident size the CSV benchmark holds to).
TEST(CalculatorCsv, AnyLongLineInFlatMemory)
{
    const struct
    {
        const char* name;
        std::string start; // then 100 MB of "x" and a line end
        std::string err;
    } cases[] = {
        {"a line of 100 MB", "price\n",
         "zhongbiaofei-calc: line 2: a record longer than 65536 bytes\n"},
        {"a stray quote", "price\n\"", "zhongbiaofei-calc: line 2: a quoted field is not closed\n"},
        {"a header of 100 MB", "",
         "zhongbiaofei-calc: line 1: a record longer than 65536 bytes\n"
         "zhongbiaofei-calc: no header with a price column among the first 32 records; line 2 "
         "holds '500'; --column price=NAME names the price column\n"},
    };
    for (const auto& c : cases) {
        int in, out, err;
        const pid_t pid = StartCalculator({"--csv", "-"}, Streams {}, in, out, err);
        ASSERT_GT(pid, 0);
        std::thread writer([&] {
            const std::string block(1 << 20, 'x');
            std::string all = c.start;
            for (int i = 0; i < 100; ++i) {
                const std::string& piece = i == 0 ? all.append(block) : block;
                for (std::size_t done = 0; done < piece.size();) {
                    const ssize_t n = write(in, piece.data() + done, piece.size() - done);
                    if (n <= 0)
                        return;
                    done += std::size_t(n);
                }
            }
            const std::string end = "\n500\n";
            EXPECT_EQ(write(in, end.data(), end.size()), ssize_t(end.size()));
            close(in);
        });
        std::string output, errors;
        std::thread reader([&] { output = ReadAll(out); });
        errors = ReadAll(err);
        writer.join();
        reader.join();
        int status = 0;
        rusage usage {};
        wait4(pid, &status, 0, &usage);
        EXPECT_EQ(WEXITSTATUS(status), 65) << c.name;
        EXPECT_TRUE(errors == c.err) << c.name << ": " << errors.substr(0, 200);
        if (c.start.starts_with("price")) {
            // Not printed whole when it fails: it may hold the 100 MB.
            EXPECT_TRUE(output == "price,fee,message\n500,5.9,\n")
                << c.name << ": " << output.size() << " bytes of output";
        }
        if (kPeakMemoryTells) {
            EXPECT_LT(usage.ru_maxrss, 16 * 1024) << c.name << ": peak resident KiB";
        }
    }
}

// Lines are counted in 64 bits, and the header is the header by its place:
// a data row is answered as one, whatever its line.
TEST(CalculatorCsv, LineCountsThatCannotWrap)
{
    static_assert(sizeof(CsvRecord::Line) == 8);
    // A row on the header's own line number after a blank line: an answer.
    const Result run = csv("price\n\n500\n", {});
    EXPECT_EQ(run.out, "price,fee,message\n500,5.9,\n");
    EXPECT_EQ(run.status, 0);
}

} // namespace
