#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"
#include "fee/short_conversions.h"

#include <cstdint>

namespace fee_detail {
namespace {

[[gnu::always_inline]] inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class Parsed {
    Number, // `result` holds the value
    NotANumber, // the text does not have the form of a number
    Declined, // in integers only: the value needs extended arithmetic
};

// The steps of `parse` below are always inlined into it, so that the position
// in the text and the digits stay in registers: the split costs nothing.

// exact * 10 + digit, where that stays below 2^64.
[[gnu::always_inline]] inline bool appendExactly(std::uint64_t& exact, unsigned digit)
{
    // Below the first bound no digit can overflow; near it, check exactly.
    if (exact < UINT64_MAX / 10 || (exact == UINT64_MAX / 10 && digit <= UINT64_MAX % 10)) {
        exact = exact * 10 + digit;
        return true;
    }
    return false;
}

// The digits of a number, integer and fraction alike, as one integer, each
// step (value * 10 + digit) rounded to extended precision. While the value
// stays below 2^64 every step is exact, so it is kept in an integer until then.
// In integers alone there is no extended value at all: add() is false where
// the integer cannot go on.
template<bool integersOnly> struct Digits
{
    std::uint64_t exact = 0;
    static constexpr bool inExtended = false;

    [[gnu::always_inline]] bool add(char c) { return appendExactly(exact, unsigned(c - '0')); }
};

template<> struct Digits<false>
{
    std::uint64_t exact = 0;
    bool inExtended = false;
    Extended value; // the digits once they have left the integer

    [[gnu::always_inline]] bool add(char c)
    {
        const unsigned digit = unsigned(c - '0');
        if (!inExtended && appendExactly(exact, digit))
            return true;
        if (!inExtended) {
            value = Extended(exact);
            inExtended = true;
        }
        value = value * 10 + int(digit);
        return true;
    }

    Extended extended() const { return inExtended ? value : Extended(exact); }
};

struct Exponent
{
    std::int64_t value = 0;
    std::size_t next = 0; // the position after it
};

// The exponent that starts at text[i] with 'e' or 'E' (0 where there is none).
// Reading stops once the exponent reaches 500; a digit left over rejects the
// text.
[[gnu::always_inline]] inline Exponent readExponent(std::string_view text, std::size_t i)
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
    return {exponent, i};
}

// The position of the first character from `i` on that is no blank.
[[gnu::always_inline]] inline std::size_t skipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// parseNumber, compiled once for integers alone (no floating-point operation
// at all, so that it needs no guard: anything else is Declined) and once for
// the general path.
template<bool integersOnly>
Parsed parse(std::string_view text, char decimalSeparator, Extended& result)
{
    const std::size_t end = text.size();
    std::size_t i = skipBlanks(text, 0);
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
    const Exponent exponent = readExponent(text, i);
    if (skipBlanks(text, exponent.next) != end)
        return Parsed::NotANumber;

    const std::int64_t scale = exponent.value - fractionDigits;
    if (!digits.inExtended && scaleShort(negative, digits.exact, scale, result))
        return Parsed::Number;
    if constexpr (integersOnly) {
        return Parsed::Declined;
    } else {
        const Extended value = scaleByPowerOfTen(digits.extended(), scale);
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
