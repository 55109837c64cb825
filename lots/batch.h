// Many lots at once, one per row of a sheet saved as CSV, streamed from the
// caller's source to the caller's sink.
#pragma once

#include "lots/answer_sink.h"
#include "lots/column_names.h"
#include "lots/encoding.h"
#include "lots/input.h"
#include "lots/lot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A message of the batch that is not a row's (a line that is not valid CSV,
// a sheet refused), for the caller to show.
using BatchDiagnostics = std::function<void(const std::string& message)>;

// What the caller says of a batch besides its input.
struct CsvBatchOptions
{
    LotValues defaults; // the options that mirror the window, for what a row does not say
    ColumnOptions columns; // --column
    char decimalSeparator = '.';
    bool withCapitals = false;
    std::optional<std::string> sheet; // the workbook's sheet to read, else its first
    // The batch runs for a window. Its defaults are the window's choices
    // rather than options the user gave for this sheet: a unit the sheet says
    // wins over them without a word, and they do not excuse a column of
    // types, units or currencies left unread. And a sheet refused for its
    // header is told to rename a header cell, not to give --column.
    bool fromWindow = false;
};

// What a batch came to: the worst status (WorseStatus) of the header, the
// lines and the rows, where any message of a row counts; its lots, those of
// them with a message, and its total rows; and the message that refused the
// whole sheet, if one did (a workbook, no header, a column left unread).
struct BatchSummary
{
    int status = 0;
    std::uint64_t lots = 0;
    std::uint64_t lotsWithMessage = 0;
    std::uint64_t totals = 0;
    std::optional<std::string> refusal;
    // The columns the header has, by CsvColumn: a window says which of its
    // choices it filled in.
    std::array<bool, kCsvColumnCount> columns {};
};

// Calculates every row of the CSV `input` (named `inputName` in messages)
// and writes the rows with the columns fee and message appended, one at a
// time. The header is the first of the first 32 records with a cell that
// names a price column (MatchColumnName, or the name --column gives); it has
// optional type, unit, currency, rate and discount columns, and the records
// above it are copied through. An empty price cell is an empty price text;
// an empty cell of another column takes the value of `defaults`. A price cell
// ending in 元 or 万元 is in that unit, and a discount cell ending in % that
// percentage. A bad row gets its message and the others go on; a line that
// is not valid CSV, or not valid in the input's encoding, is named through
// `diagnose` and skipped. Blank rows are copied through; a total row (合计,
// 小计, ...: RowKindOf) gets the exact sum of the fees shown above it.
// Fields are separated by commas, or by tabs when the header has tabs and no
// comma; the output keeps the separator. With `withCapitals`, a column
// capitals after fee holds the fee in yuan in capital numerals
// (AmountInCapitals), empty where there is no fee or no capitals.
// The input is read as `encoding` when it is given; else a byte-order mark
// decides, or the first record whose bytes settle it (see settledBy), or UTF-8
// when none does. The output is written in the same encoding, with the
// byte-order mark the input had. A workbook (.xlsx, .xls) is refused.
// Nothing is written before the header and the first lot are read: a sheet
// whose first lot shows a column of the batch's own words left unread
// (a type, a unit, a currency) is refused whole.
// Returns what the batch came to. Throws ReadError (of the source),
// what the sink throws (a failed write), and UsageError for a --column or
// --unit that the header refutes.
BatchSummary CalculateCsv(Input& input, const std::string& inputName,
                          std::optional<Encoding> encoding, const CsvBatchOptions& options,
                          AnswerSink& out, const BatchDiagnostics& diagnose);

// The same batch answered a slice at a time, for a caller on one thread that
// shows its progress between slices (a page). The input is read as
// CalculateCsv reads it; each step throws what CalculateCsv throws.
class CsvBatchRun
{
public:
    // Opens the sheet and answers its header and first lot.
    CsvBatchRun(Input& input, const std::string& inputName, std::optional<Encoding> encoding,
                const CsvBatchOptions& options, AnswerSink& out, BatchDiagnostics diagnose);
    ~CsvBatchRun();
    CsvBatchRun(const CsvBatchRun&) = delete;
    CsvBatchRun& operator=(const CsvBatchRun&) = delete;

    // Answers at most `records` more records: false once the sheet is done.
    bool step(std::uint64_t records);
    // What the batch has come to so far; once done, what CalculateCsv returns.
    BatchSummary summary() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
