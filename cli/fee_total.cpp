#include "cli/fee_total.h"

#include <algorithm>
#include <charconv>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number's decimal digits, most significant first, and the power of ten of
// the first: digits "15", exponent -6 is 0.0000015.
struct DecimalDigits
{
    std::string digits;
    int exponent = 0;
};

// Carries `counts` (units of 10^(lowest + i)) into digits 0 to 9; false when
// their sum is below zero, in which case the digits are of its magnitude.
bool carried(std::vector<std::int64_t>& counts)
{
    std::int64_t carry = 0;
    for (std::int64_t& count : counts) {
        const std::int64_t value = count + carry;
        count = ((value % 10) + 10) % 10;
        carry = (value - count) / 10;
    }
    while (carry > 0) {
        counts.push_back(carry % 10);
        carry /= 10;
    }
    if (carry == 0)
        return true;
    // Below zero: the magnitude is -(counts + carry * 10^n).
    counts.push_back(carry);
    for (std::int64_t& count : counts)
        count = -count;
    carried(counts);
    return false;
}

// The digits rounded to `significant` digits, a half away from zero.
void round(DecimalDigits& number, std::size_t significant)
{
    if (number.digits.size() <= significant)
        return;
    const bool up = number.digits[significant] >= '5';
    number.digits.resize(significant);
    if (!up)
        return;
    std::size_t at = significant;
    while (at > 0 && number.digits[at - 1] == '9')
        number.digits[--at] = '0';
    if (at == 0) {
        number.digits.insert(number.digits.begin(), '1');
        number.digits.pop_back();
        ++number.exponent;
    } else {
        ++number.digits[at - 1];
    }
}

// Written as TextFromNumber writes: D = exponent + 1 (value = 0.d1d2... x 10^D).
std::string written(const DecimalDigits& number, bool negative, char decimalSeparator)
{
    const int decimalExponent = number.exponent + 1;
    const std::string& digits = number.digits;
    std::string text = negative ? "-" : "";
    if (decimalExponent > 15 || decimalExponent < -3) {
        text += digits.front();
        if (digits.size() > 1)
            text.append(1, decimalSeparator).append(digits, 1);
        return text + "E" + std::to_string(decimalExponent - 1);
    }
    if (decimalExponent <= 0)
        return text + "0" + decimalSeparator + std::string(std::size_t(-decimalExponent), '0') +
            digits;
    const std::size_t integerDigits = std::size_t(decimalExponent);
    if (digits.size() <= integerDigits)
        return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + decimalSeparator + digits.substr(integerDigits);
}

} // namespace

bool FeeTotal::add(std::string_view text, char decimalSeparator)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t exponentAt = text.find_first_of("Ee");
    int exponent = 0;
    if (exponentAt != std::string_view::npos) {
        const std::string_view written = text.substr(exponentAt + 1);
        const auto [end, error] =
            std::from_chars(written.data(), written.data() + written.size(), exponent);
        if (error != std::errc() || end != written.data() + written.size() || written.empty())
            return false;
        text = text.substr(0, exponentAt);
    }
    const std::size_t point = text.find(decimalSeparator);
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (integer.empty() || !std::all_of(integer.begin(), integer.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return false;
    // The last digit counts units of 10^lowest.
    const int lowest = exponent - int(fraction.size());
    const int count = int(integer.size() + fraction.size());
    if (m_counts.empty())
        m_lowest = lowest;
    if (lowest < m_lowest) {
        m_counts.insert(m_counts.begin(), std::size_t(m_lowest - lowest), 0);
        m_lowest = lowest;
    }
    const std::size_t top = std::size_t(lowest - m_lowest + count);
    if (m_counts.size() < top)
        m_counts.resize(top, 0);
    std::size_t at = std::size_t(lowest - m_lowest);
    const auto addDigits = [&](std::string_view digits) {
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
            m_counts[at++] += negative ? -(*digit - '0') : *digit - '0';
    };
    addDigits(fraction);
    addDigits(integer);
    return true;
}

void FeeTotal::addAll(const FeeTotal& other)
{
    if (other.m_counts.empty())
        return;
    if (m_counts.empty()) {
        *this = other;
        return;
    }
    const int lowest = std::min(m_lowest, other.m_lowest);
    const int top =
        std::max(m_lowest + int(m_counts.size()), other.m_lowest + int(other.m_counts.size()));
    std::vector<std::int64_t> counts(std::size_t(top - lowest), 0);
    for (const FeeTotal* total : {static_cast<const FeeTotal*>(this), &other}) {
        for (std::size_t i = 0; i < total->m_counts.size(); ++i)
            counts[std::size_t(total->m_lowest - lowest) + i] += total->m_counts[i];
    }
    m_counts = std::move(counts);
    m_lowest = lowest;
}

std::string FeeTotal::text(char decimalSeparator) const
{
    std::vector<std::int64_t> digits = m_counts;
    const bool negative = !carried(digits);
    DecimalDigits number;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (number.digits.empty() && digits[i] == 0)
            continue;
        if (number.digits.empty())
            number.exponent = m_lowest + int(i);
        number.digits += char('0' + digits[i]);
    }
    if (number.digits.empty())
        return "0";
    round(number, 15);
    while (number.digits.size() > 1 && number.digits.back() == '0')
        number.digits.pop_back();
    return written(number, negative, decimalSeparator);
}

void FeeTotal::clear()
{
    m_counts.clear();
    m_lowest = 0;
}
