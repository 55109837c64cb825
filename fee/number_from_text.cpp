#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"
#include "fee/short_conversions.h"

#include <cstdint>

namespace fee_detail {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class Parsed {
    Number, // `result` holds the value
    NotANumber, // the text does not have the form of a number
    Declined, // in integers only: the value needs extended arithmetic
};

// The digits of a number, integer and fraction alike, as one integer, each
// step (value * 10 + digit) rounded to extended precision. While the value
// stays below 2^64 every step is exact, so it is kept in an integer until then.
template<bool integersOnly> struct Digits
{
    std::uint64_t exact = 0;
    bool inExtended = false;
    Extended value;

    // False where integers alone cannot go on.
    bool add(char c)
    {
        const unsigned digit = unsigned(c - '0');
        // Below the first bound no digit can overflow; near it, check exactly.
        if (!inExtended &&
            (exact < UINT64_MAX / 10 || (exact == UINT64_MAX / 10 && digit <= UINT64_MAX % 10))) {
            exact = exact * 10 + digit;
            return true;
        }
        if constexpr (integersOnly) {
            return false;
        } else {
            if (!inExtended) {
                value = Extended(exact);
                inExtended = true;
            }
            value = value * 10 + int(digit);
            return true;
        }
    }
};

// The exponent that starts at text[i] with 'e' or 'E' (0 where there is none),
// with `i` moved past it. Reading stops once the exponent reaches 500; a digit
// left over rejects the text.
std::int64_t readExponent(std::string_view text, std::size_t& i)
{
    const std::size_t end = text.size();
    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < end && exponent < 500 && isDigit(text[i]); ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    return exponent;
}

// parseNumber, compiled once for integers alone (no floating-point operation
// at all, so that it needs no guard: anything else is Declined) and once for
// the general path.
template<bool integersOnly>
Parsed parse(std::string_view text, char decimalSeparator, Extended& result)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < end && text[i] == ' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    Digits<integersOnly> digits;
    bool hasMantissa = false;
    std::int64_t fractionDigits = 0;
    for (; i < end && isDigit(text[i]); ++i, hasMantissa = true) {
        if (!digits.add(text[i]))
            return Parsed::Declined;
    }
    if (i < end && text[i] == decimalSeparator) {
        hasMantissa = true;
        for (++i; i < end && isDigit(text[i]); ++i, ++fractionDigits) {
            if (!digits.add(text[i]))
                return Parsed::Declined;
        }
    }
    if (!hasMantissa)
        return Parsed::NotANumber;
    const std::int64_t exponent = readExponent(text, i);
    skipBlanks();
    if (i != end)
        return Parsed::NotANumber;

    const std::int64_t scale = exponent - fractionDigits;
    if (!digits.inExtended && scaleShort(negative, digits.exact, scale, result))
        return Parsed::Number;
    if constexpr (integersOnly) {
        return Parsed::Declined;
    } else {
        const Extended value =
            scaleByPowerOfTen(digits.inExtended ? digits.value : Extended(digits.exact), scale);
        result = negative ? -value : value;
        return Parsed::Number;
    }
}

} // namespace

bool parseNumber(std::string_view text, char decimalSeparator, Extended& result)
{
    return parse<false>(text, decimalSeparator, result) == Parsed::Number;
}

} // namespace fee_detail

Extended NumberFromText(std::string_view text, char decimalSeparator)
{
    using fee_detail::Parsed;
    Extended value;
    switch (fee_detail::parse<true>(text, decimalSeparator, value)) {
    case Parsed::Number:
        return value;
    case Parsed::NotANumber:
        throw EConvertError(text);
    case Parsed::Declined:
        break;
    }
    fee_detail::FloatingPointGuard guard;
    const bool wellFormed = fee_detail::parseNumber(text, decimalSeparator, value);
    if (wellFormed)
        fee_detail::settle(value);
    if (!wellFormed || guard.failed())
        throw EConvertError(text);
    return value;
}
