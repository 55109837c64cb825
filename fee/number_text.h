// The conversions between text and numbers without their own floating-point
// guard, for callers that already hold one.
#pragma once

#include "fee/extended.h"

#include <string>
#include <string_view>

namespace fee_detail {

// Reads `text` by the rules of NumberFromText. Returns false when the text
// does not have the form of a number; an overflow only shows in the flags.
bool parseNumber(std::string_view text, char decimalSeparator, Extended& result);

// TextFromNumber, under the caller's guard.
std::string formatNumber(Extended value, char decimalSeparator);

} // namespace fee_detail
