// What a batch comes to besides its answer: its lots, those with a message,
// its total rows, and the message that refused the whole sheet.
#include "tests/lots/chunk_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(BatchSummary, LotsMessagesTotalsAndRefusals)
{
    const struct
    {
        const char* name;
        std::string sheet;
        std::uint64_t lots, lotsWithMessage, totals;
        std::optional<std::string> refusal;
        int status;
    } cases[] = {
        {"a title, three lots (one with a message), a blank row, a subtotal and a total",
         "Lots of 2026,,\nlot,price,discount\n1,500,\n2,foo,\n,,\n3,500,80%\n小计,,\n合计,,\n", 3,
         1, 2, std::nullopt, 1},
        {"a lot whose discount is refused has a message too", "price,discount\n500,x\n", 1, 1, 0,
         std::nullopt, 1},
        {"every lot with its fee", "price\n500\n600\n", 2, 0, 0, std::nullopt, 0},
        {"no header", "lot,amount\n1,500\n", 0, 0, 0,
         "no header with a price column among the first 32 records; line 1 holds 'lot', "
         "'amount'; --column price=NAME names the price column",
         65},
        {"an Excel 97-2003 workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0, 0, 0,
         "- is an Excel 97-2003 workbook: save it as .xlsx or CSV", 65},
        {"a column of types left unread", "price,kind\n500,works\n", 0, 0, 0,
         "line 2: the column 'kind' holds 'works', which is a type, but it is not read; "
         "--column type=kind reads it",
         65},
        {"a line that is not CSV refuses nothing", "price\n\"5\"00\n500\n", 1, 0, 0, std::nullopt,
         65},
    };
    for (const auto& c : cases) {
        const CsvRun run = RunCsvInProcess({c.sheet});
        EXPECT_EQ(run.summary.lots, c.lots) << c.name;
        EXPECT_EQ(run.summary.lotsWithMessage, c.lotsWithMessage) << c.name;
        EXPECT_EQ(run.summary.totals, c.totals) << c.name;
        EXPECT_EQ(run.summary.refusal, c.refusal) << c.name;
        EXPECT_EQ(run.summary.status, c.status) << c.name;
    }
}

} // namespace

// A batch answered a record at a time (as a page answers it, between its
// repaints) writes what the whole batch at once writes, and comes to the same.
TEST(CsvBatchRun, SliceBySliceIsTheWholeBatch)
{
    const std::string sheets[] = {
        "Lots of 2026,,\nlot,price,discount\n1,500,\n2,foo,\n,,\n3,500,80%\n小计,,\n合计,,\n",
        "price\n\"5\"00\n500\n",
        "lot,amount\n1,500\n",
        "price,kind\n500,works\n",
        "中标价\n500\n" + std::string("\xB9\xA4\xB3\xCC") + "\n", // a GBK cell, known late
        "",
    };
    for (const std::string& sheet : sheets) {
        const CsvRun whole = RunCsvInProcess({sheet});
        ChunkSource source({sheet});
        Input input(source);
        std::string out, err;
        MemorySink sink(out);
        CsvBatchRun run(input, "-", std::nullopt, CsvBatchOptions {}, sink,
                        [&err](const std::string& message) { err += message + "\n"; });
        int steps = 0;
        while (run.step(1))
            ++steps;
        EXPECT_FALSE(run.step(1)) << "once done, it stays done";
        EXPECT_EQ(out, whole.out) << sheet;
        EXPECT_EQ(err, whole.err) << sheet;
        const BatchSummary summary = run.summary();
        EXPECT_EQ(summary.status, whole.summary.status) << sheet;
        EXPECT_EQ(summary.lots, whole.summary.lots) << sheet;
        EXPECT_EQ(summary.lotsWithMessage, whole.summary.lotsWithMessage) << sheet;
        EXPECT_EQ(summary.totals, whole.summary.totals) << sheet;
        EXPECT_EQ(summary.refusal, whole.summary.refusal) << sheet;
        EXPECT_EQ(summary.columns, whole.summary.columns) << sheet;
        if (&sheet == &sheets[0]) {
            EXPECT_EQ(steps, 5); // a step for each record after the first lot
        }
    }
}
