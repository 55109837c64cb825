// Many lots at once, one per row of a CSV file, streamed.
#pragma once

#include "cli/encoding.h"
#include "cli/input.h"
#include "cli/lot.h"
#include "cli/output.h"

#include <optional>
#include <ostream>

// Calculates every row of the CSV `input` (a header with a price column and
// optional type, unit, currency, rate and discount columns) and writes the
// rows with the columns fee and message appended, one at a time. An empty
// price cell is an empty price text; an empty cell of another column takes the
// value of `defaults`. A bad row gets its message and the others go on; a line
// that is not valid CSV, or not valid in the input's encoding, is named on
// `errors` and skipped. Fields are separated by commas, or by tabs when the
// header has tabs and no comma; the output keeps the separator. With
// `withCapitals`, a column capitals after fee holds the fee in yuan in capital
// numerals (AmountInCapitals), empty where there is no fee or no capitals.
// The input is read as `encoding` when it is given; else a byte-order mark
// decides, or the first record whose bytes settle it (see settledBy), or UTF-8
// when none does. The output is written in the same encoding, with the
// byte-order mark the input had.
// Returns the worst status (WorseStatus) of the header, the lines and the rows.
// Throws ReadError and WriteError.
int CalculateCsv(Input& input, std::optional<Encoding> encoding, const LotValues& defaults,
                 char decimalSeparator, bool withCapitals, Output& out, std::ostream& errors);
