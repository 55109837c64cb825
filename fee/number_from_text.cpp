#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"

#include <cstdint>

namespace fee_detail {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool parseNumber(std::string_view text, char decimalSeparator, Extended& result)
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

    // Every digit, integer and fraction alike, goes into one integer, each
    // step rounded to extended precision.
    Extended value = 0;
    bool hasMantissa = false;
    std::int64_t fractionDigits = 0;
    for (; i < end && isDigit(text[i]); ++i, hasMantissa = true)
        value = value * 10 + (text[i] - '0');
    if (i < end && text[i] == decimalSeparator) {
        hasMantissa = true;
        for (++i; i < end && isDigit(text[i]); ++i, ++fractionDigits)
            value = value * 10 + (text[i] - '0');
    }
    if (!hasMantissa)
        return false;

    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // Reading stops once the exponent reaches 500; a digit left over
        // rejects the text below.
        for (; i < end && exponent < 500 && isDigit(text[i]); ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }

    skipBlanks();
    if (i != end)
        return false;

    value = scaleByPowerOfTen(value, exponent - fractionDigits);
    result = negative ? -value : value;
    return true;
}

} // namespace fee_detail

Extended NumberFromText(std::string_view text, char decimalSeparator)
{
    fee_detail::FloatingPointGuard guard;
    Extended value;
    const bool wellFormed = fee_detail::parseNumber(text, decimalSeparator, value);
    if (wellFormed)
        fee_detail::settle(value);
    if (!wellFormed || guard.failed())
        throw EConvertError(text);
    return value;
}
