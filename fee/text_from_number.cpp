#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"

#include <cmath>
#include <cstdint>

namespace fee_detail {
namespace {

constexpr std::uint64_t kSignificantDigits = 1'000'000'000'000'000; // 10^15

const Extended kTenTo17 = Extended(1e17); // exact in a double
const Extended kTenTo18 = Extended(1e18);

// The first 18 significant digits of a positive finite value as an integer
// from 10^17 up to 10^18, with the decimal exponent D of value = 0.d1d2... x 10^D.
std::uint64_t leadingDigits(Extended magnitude, int& decimalExponent)
{
    const int binaryExponent = magnitude.binaryExponent();
    // An estimate of floor(log10(magnitude)), never above it; corrected below.
    std::int64_t scale =
        17 - std::int64_t(std::floor((binaryExponent - 1) * 0.30102999566398119521));
    for (;;) {
        const Extended scaled = scaleByPowerOfTen(magnitude, scale).roundToInteger();
        if (scaled >= kTenTo18) {
            --scale;
        } else if (scaled < kTenTo17) {
            ++scale;
        } else {
            decimalExponent = int(18 - scale);
            return scaled.toUInt64();
        }
    }
}

} // namespace

std::string formatNumber(Extended value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    if (value.isNaN())
        return "NAN";
    if (value.isInfinite())
        return value.isNegative() ? "-INF" : "INF";

    int exponent = 0;
    const std::uint64_t digits18 = leadingDigits(value.abs(), exponent);
    // To 15 digits, a half (judged on the 18 digits) away from zero.
    std::uint64_t digits = digits18 / 1000;
    if (digits18 % 1000 >= 500 && ++digits == kSignificantDigits) {
        digits /= 10;
        ++exponent;
    }
    std::string significant = std::to_string(digits);
    significant.erase(significant.find_last_not_of('0') + 1);
    const int count = int(significant.size());

    std::string text = value.isNegative() ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            text += significant.substr(0, std::size_t(std::min(exponent, count)));
            if (exponent > count)
                text.append(std::size_t(exponent - count), '0');
            if (exponent < count) {
                text += decimalSeparator;
                text += significant.substr(std::size_t(exponent));
            }
        } else {
            text += '0';
            text += decimalSeparator;
            text.append(std::size_t(-exponent), '0');
            text += significant;
        }
    } else {
        text += significant[0];
        if (count > 1) {
            text += decimalSeparator;
            text += significant.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

} // namespace fee_detail

std::string TextFromNumber(Extended value, char decimalSeparator)
{
    fee_detail::FloatingPointGuard guard;
    return fee_detail::formatNumber(value, decimalSeparator);
}
