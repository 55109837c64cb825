#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"
#include "fee/short_conversions.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace fee_detail {

constexpr std::int64_t kTenTo15 = 1'000'000'000'000'000;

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
        if (const int step = eighteenDigitsStep(scaled); step != 0) {
            scale += step;
        } else {
            decimalExponent = int(18 - scale);
            return scaled;
        }
    }
}

namespace {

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

// A value's first 18 significant digits rounded to 15, a half (judged on the
// 18 digits) away from zero; a carry into a new leading digit raises the
// decimal exponent.
std::int64_t roundedTo15(std::int64_t digits18, int& exponent)
{
    std::int64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500 && ++digits15 == kTenTo15) {
        digits15 /= 10;
        ++exponent;
    }
    return digits15;
}

// The text of a finite non-zero value from its first 18 significant digits
// and its decimal exponent: integers only.
std::string writeNumber(bool negative, std::int64_t digits18, int exponent, char decimalSeparator)
{
    const std::int64_t digits15 = roundedTo15(digits18, exponent);
    char significant[20];
    int count = writeDigits(std::uint64_t(digits15), significant);
    while (significant[count - 1] == '0')
        --count;

    // At most a sign, "0", the separator, three zeros and 15 digits, or a
    // sign, 15 digits, the separator and an exponent of up to "E-4951".
    char text[32];
    int length = 0;
    if (negative)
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

// The texts of zero, the infinities and NaN, or nothing for a finite value.
const char* specialText(const ExtendedParts& parts)
{
    switch (parts.kind) {
    case ExtendedParts::Kind::Zero:
        return "0";
    case ExtendedParts::Kind::NaN:
        return "NAN";
    case ExtendedParts::Kind::Infinity:
        return parts.negative ? "-INF" : "INF";
    case ExtendedParts::Kind::Finite:
        break;
    }
    return nullptr;
}

// No guard: the caller's keeps its arithmetic apart.
struct UnderTheCallersGuard
{ };

// The first 18 significant digits of a finite non-zero value and its decimal
// exponent: in integers where they can find them (values from about 1e-10 to
// 1e17), else in extended arithmetic under a `Guard`.
template<typename Guard>
std::int64_t significantDigits(const Extended& value, const ExtendedParts& parts, int& exponent)
{
    std::int64_t digits18;
    if (shortLeadingDigits(parts, digits18, exponent))
        return digits18;
    [[maybe_unused]] Guard guard;
    return leadingDigits(value.abs(), exponent);
}

template<typename Guard> std::string format(const Extended& value, char decimalSeparator)
{
    const ExtendedParts parts = value.parts();
    if (const char* special = specialText(parts))
        return special;
    int exponent = 0;
    const std::int64_t digits18 = significantDigits<Guard>(value, parts, exponent);
    return writeNumber(parts.negative, digits18, exponent, decimalSeparator);
}

bool isFiniteNonZero(const Extended& value)
{
    return value.parts().kind == ExtendedParts::Kind::Finite;
}

constexpr std::int64_t tenTo(int power)
{
    std::int64_t result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

} // namespace

std::string formatToPlaceOf(const Extended& value, const Extended& reference, char decimalSeparator)
{
    if (!isFiniteNonZero(value) || !isFiniteNonZero(reference))
        return TextFromNumber(value, decimalSeparator);
    // The place of the reference's 15th digit, after its own rounding to 15
    // digits, which may carry into its exponent.
    int referenceExponent = 0;
    const std::int64_t referenceDigits =
        significantDigits<FloatingPointGuard>(reference, reference.parts(), referenceExponent);
    roundedTo15(referenceDigits, referenceExponent);
    const int lowestPlace = referenceExponent - 15;

    int exponent = 0;
    std::int64_t digits18 = significantDigits<FloatingPointGuard>(value, value.parts(), exponent);
    const int kept = exponent - lowestPlace; // the digits at or above that place
    if (kept < 15) {
        if (kept < 0)
            return "0";
        const std::int64_t unit = tenTo(18 - kept);
        std::int64_t rounded = digits18 / unit + (digits18 % unit >= unit / 2 ? 1 : 0);
        if (rounded == 0)
            return "0";
        if (rounded == tenTo(kept)) { // carried into a new leading digit
            digits18 = tenTo(17);
            ++exponent;
        } else {
            digits18 = rounded * unit;
        }
    }
    return writeNumber(value.isNegative(), digits18, exponent, decimalSeparator);
}

std::string formatNumber(Extended value, char decimalSeparator)
{
    return format<UnderTheCallersGuard>(value, decimalSeparator);
}

} // namespace fee_detail

std::string TextFromNumber(Extended value, char decimalSeparator)
{
    // Zero, the specials and typical values in integers alone, with no guard.
    return fee_detail::format<fee_detail::FloatingPointGuard>(value, decimalSeparator);
}
