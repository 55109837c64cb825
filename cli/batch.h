// Many lots at once, one per row of a CSV file.
#pragma once

#include "cli/lot.h"

#include <ostream>
#include <string>

// Calculates every row of `csv` (a header with a price column and optional
// type, unit, currency, rate and discount columns; an empty cell takes the
// value of `defaults`) and writes the rows with the columns fee and message
// appended. A bad row gets its message and the others go on; a line that is
// not valid CSV is named on `errors` and skipped. Returns the exit status:
// 0, or 65 when the header is missing or a line was not valid CSV.
int CalculateCsv(const std::string& csv, const LotValues& defaults, char decimalSeparator,
                 std::ostream& out, std::ostream& errors);
