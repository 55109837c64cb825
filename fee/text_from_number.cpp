#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace fee_detail {
namespace {

constexpr std::int64_t kTenTo15 = 1'000'000'000'000'000;
constexpr std::int64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::int64_t kTenTo18 = 1'000'000'000'000'000'000;

// floor(exponent * log10(2)) in integers, so that no SSE arithmetic raises a
// flag in the caller's MXCSR: 1292913986 is log10(2) * 2^32 rounded down,
// exact enough for every exponent of the format (the same as the double
// product floor(exponent * 0.30102999566398119521) from -17000 to 17000).
std::int64_t floorLog10OfTwoTo(std::int64_t exponent)
{
    return (exponent * 1292913986) >> 32;
}

// The first 18 significant digits of a positive finite value as an integer
// from 10^17 up to 10^18, with the decimal exponent D of value = 0.d1d2... x 10^D.
std::int64_t leadingDigits(const Extended& magnitude, int& decimalExponent)
{
    // floor(log10(magnitude)): from the binary exponent, never above it, and
    // one up where the magnitude reaches the next power of ten. A rounding
    // near a power of ten that still misses is put right below.
    std::int64_t decimal = floorLog10OfTwoTo(magnitude.binaryExponent() - 1);
    if (magnitude >= scaleByPowerOfTen(Extended(1), decimal + 1))
        ++decimal;
    std::int64_t scale = 17 - decimal;
    for (;;) {
        const std::int64_t scaled = scaleByPowerOfTen(magnitude, scale).roundToInt64();
        if (scaled >= kTenTo18) {
            --scale;
        } else if (scaled < kTenTo17) {
            ++scale;
        } else {
            decimalExponent = int(18 - scale);
            return scaled;
        }
    }
}

// "00" to "99": the digits of an integer are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs {};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// Writes the decimal digits of a positive integer; returns their count.
int writeDigits(std::uint64_t value, char* out)
{
    char reversed[20];
    char* end = reversed + sizeof reversed;
    char* start = end;
    for (; value >= 100; value /= 100) {
        start -= 2;
        std::memcpy(start, &kDigitPairs[std::size_t(value % 100 * 2)], 2);
    }
    if (value >= 10) {
        start -= 2;
        std::memcpy(start, &kDigitPairs[std::size_t(value * 2)], 2);
    } else {
        *--start = char('0' + value);
    }
    const int count = int(end - start);
    std::memcpy(out, start, std::size_t(count));
    return count;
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
    const std::int64_t digits18 = leadingDigits(value.abs(), exponent);
    // To 15 digits, a half (judged on the 18 digits) away from zero.
    std::int64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500 && ++digits15 == kTenTo15) {
        digits15 /= 10;
        ++exponent;
    }
    char significant[20];
    int count = writeDigits(std::uint64_t(digits15), significant);
    while (significant[count - 1] == '0')
        --count;

    // At most a sign, "0", the separator, three zeros and 15 digits, or a
    // sign, 15 digits, the separator and an exponent of up to "E-4951".
    char text[32];
    int length = 0;
    if (value.isNegative())
        text[length++] = '-';
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            for (int i = 0; i < exponent; ++i)
                text[length++] = i < count ? significant[i] : '0';
            if (exponent < count) {
                text[length++] = decimalSeparator;
                for (int i = exponent; i < count; ++i)
                    text[length++] = significant[i];
            }
        } else {
            text[length++] = '0';
            text[length++] = decimalSeparator;
            for (int i = 0; i < -exponent; ++i)
                text[length++] = '0';
            for (int i = 0; i < count; ++i)
                text[length++] = significant[i];
        }
    } else {
        text[length++] = significant[0];
        if (count > 1) {
            text[length++] = decimalSeparator;
            for (int i = 1; i < count; ++i)
                text[length++] = significant[i];
        }
        text[length++] = 'E';
        int power = exponent - 1;
        if (power < 0) {
            text[length++] = '-';
            power = -power;
        }
        length += writeDigits(std::uint64_t(power), text + length);
    }
    return std::string(text, std::size_t(length));
}

} // namespace fee_detail

std::string TextFromNumber(Extended value, char decimalSeparator)
{
    fee_detail::FloatingPointGuard guard;
    return fee_detail::formatNumber(value, decimalSeparator);
}
