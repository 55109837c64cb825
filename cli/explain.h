// The calculation of one lot, step by step, as the field writes it.
#pragma once

#include "cli/lot.h"
#include "fee/fee.h"

#include <ostream>

// Writes the price, the amount in yuan after unit and currency, one line per
// bracket reached (the part of the amount, the rate in percent, the part of
// the fee; lowest bracket first), the total, the fee in the unit of the
// price, the discount and the fee shown; as far as the calculation got.
void PrintExplanation(std::ostream& out, const FeeRequest& request,
                      const FeeExplanation& explanation, const LotResult& result,
                      char decimalSeparator);
