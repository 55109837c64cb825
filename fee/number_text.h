// The conversions between text and numbers without their own floating-point
// guard, for callers that already hold one.
#pragma once

#include "fee/extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fee_detail {

// Reads `text` by the rules of NumberFromText. Returns false when the text
// does not have the form of a number; an overflow only shows in the flags.
// A text whose digits fit in 64 bits with a scale within +-27 is read in
// integer arithmetic alone (see scaleShort).
bool parseNumber(std::string_view text, char decimalSeparator, Extended& result);

// The first 18 significant digits of a positive finite value as an integer
// from 10^17 up to 10^18, with the decimal exponent D of value = 0.d1d2... x 10^D:
// value * 10^(18 - D) rounded to extended precision, then to an integer.
// In extended arithmetic, under the caller's guard.
std::int64_t leadingDigits(const Extended& magnitude, int& decimalExponent);

// Where value * 10^scale, rounded to an integer, stands against the 18 digits
// that leadingDigits seeks: -1 with more (one scale down), +1 with fewer (one
// scale up), 0 with 18.
constexpr int eighteenDigitsStep(std::int64_t scaled)
{
    constexpr std::int64_t kTenTo17 = 100'000'000'000'000'000;
    constexpr std::int64_t kTenTo18 = 1'000'000'000'000'000'000;
    return scaled >= kTenTo18 ? -1 : scaled < kTenTo17 ? 1 : 0;
}

// TextFromNumber, under the caller's guard.
std::string formatNumber(Extended value, char decimalSeparator);

// `value` as TextFromNumber writes it, but to no finer a decimal place than
// the 15th significant digit of `reference` (the place of the last digit that
// TextFromNumber(reference) can show): rounded there, a half away from zero as
// TextFromNumber rounds (judged on the first 18 digits), so that a part shows
// no digit that its whole cannot. With its own guard.
//   formatToPlaceOf(0.0499999998137355, 5000000.05) -> "0.05"   (place 1e-8)
//   formatToPlaceOf(1000000, 1e305)                 -> "0"      (place 1e290)
std::string formatToPlaceOf(const Extended& value, const Extended& reference,
                            char decimalSeparator);

} // namespace fee_detail
