// The conversions of short texts and of typical values in integer arithmetic
// alone: no x87, no SSE floating point, no flag and so no guard. Each gives
// the same bits as the general path or declines, and the general path runs.
#pragma once

#include "fee/extended.h"

#include <cstdint>

namespace fee_detail {

// `digits` * 10^scale with the sign, correctly rounded to extended precision,
// for |scale| <= 27: the one rounded multiplication or division of the general
// path. False, with `result` unset, where that is left to the general path
// (a scale out of range, or a quotient too near a halfway point to decide).
bool scaleShort(bool negative, std::uint64_t digits, std::int64_t scale, Extended& result);

// floor(exponent * log10(2)) in integers: 1292913986 is log10(2) * 2^32
// rounded down, exact enough for every exponent of the format (the same as
// the double product floor(exponent * 0.30102999566398119521) from -17000 to
// 17000), and no SSE arithmetic raises a flag in the caller's MXCSR.
inline std::int64_t floorLog10OfTwoTo(std::int64_t exponent)
{
    return (exponent * 1292913986) >> 32;
}

// The first 18 significant digits of a positive finite value and its decimal
// exponent, as the general path finds them (value * 10^scale rounded to
// extended precision, then to an integer), for scales from 0 to 27, that is
// values from about 1e-10 up to 1e17. False where the general path must run.
bool shortLeadingDigits(const ExtendedParts& magnitude, std::int64_t& digits18,
                        int& decimalExponent);

} // namespace fee_detail
