#include "lots/fee_total.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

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

// The exponent of "E<integer>" (or nothing) into `exponent`; false for any
// other text.
bool exponentOf(std::string_view text, int& exponent)
{
    exponent = 0;
    if (text.empty())
        return true;
    const std::string_view written = text.substr(1);
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), exponent);
    return error == std::errc() && end == written.data() + written.size() && !written.empty();
}

// Room in `units` (whose first element counts 10^unitsLowest) for `size`
// elements from 10^lowest up, zeros where they are new; the index of 10^lowest.
std::size_t roomFor(std::vector<std::int64_t>& units, int& unitsLowest, int lowest,
                    std::size_t size)
{
    if (units.empty())
        unitsLowest = lowest;
    if (lowest < unitsLowest) {
        units.insert(units.begin(), std::size_t(unitsLowest - lowest), 0);
        unitsLowest = lowest;
    }
    const std::size_t at = std::size_t(lowest - unitsLowest);
    if (units.size() < at + size)
        units.resize(at + size, 0);
    return at;
}

} // namespace

bool FeeTotal::add(std::string_view text, char decimalSeparator)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    // One pass over the digits: their count, where the point is, and their
    // value while it fits.
    std::size_t digits = 0;
    std::optional<std::size_t> point; // digits before it
    std::int64_t figure = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != 'E' && text[at] != 'e'; ++at) {
        const char c = text[at];
        if (c == decimalSeparator && !point && digits > 0) {
            point = digits;
        } else if (isDigit(c)) {
            if (++digits <= kWholeDigits)
                figure = figure * 10 + (c - '0');
        } else {
            return false;
        }
    }
    int exponent = 0;
    if (digits == 0 || !exponentOf(text.substr(at), exponent))
        return false;
    // The last digit counts units of 10^lowest.
    const std::size_t fractionDigits = point ? digits - *point : 0;
    const int lowest = exponent - int(fractionDigits);
    if (digits <= kWholeDigits) {
        addFigure(negative ? -figure : figure, lowest);
        return true;
    }
    std::size_t count = roomFor(m_counts, m_lowest, lowest, digits);
    for (std::size_t i = at; i-- > 0;) {
        if (isDigit(text[i]))
            m_counts[count++] += negative ? -(text[i] - '0') : text[i] - '0';
    }
    return true;
}

void FeeTotal::addFigure(std::int64_t figure, int lowest)
{
    const std::size_t at = roomFor(m_sums, m_sumsLowest, lowest, 1);
    // A figure is below 10^17 < 2^57: a sum within 2^62 takes one more.
    constexpr std::int64_t kSpillAt = std::int64_t(1) << 62;
    std::int64_t& sum = m_sums[at];
    if (sum >= kSpillAt || sum <= -kSpillAt) {
        addToCounts(sum, lowest);
        sum = 0;
    }
    sum += figure;
}

void FeeTotal::addToCounts(std::int64_t value, int lowest)
{
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    std::size_t at = roomFor(m_counts, m_lowest, lowest, 20); // 2^64 has 20 digits
    for (; magnitude > 0; magnitude /= 10) {
        const auto digit = std::int64_t(magnitude % 10);
        m_counts[at++] += negative ? -digit : digit;
    }
}

void FeeTotal::settle()
{
    for (std::size_t i = 0; i < m_sums.size(); ++i) {
        if (m_sums[i] != 0)
            addToCounts(m_sums[i], m_sumsLowest + int(i));
    }
    m_sums.clear();
}

void FeeTotal::addAll(const FeeTotal& other)
{
    FeeTotal settled = other;
    settled.settle();
    settle();
    if (settled.m_counts.empty())
        return;
    if (m_counts.empty()) {
        *this = std::move(settled);
        return;
    }
    const int lowest = std::min(m_lowest, settled.m_lowest);
    const int top =
        std::max(m_lowest + int(m_counts.size()), settled.m_lowest + int(settled.m_counts.size()));
    std::vector<std::int64_t> counts(std::size_t(top - lowest), 0);
    for (const FeeTotal* total : {static_cast<const FeeTotal*>(this), &std::as_const(settled)}) {
        for (std::size_t i = 0; i < total->m_counts.size(); ++i)
            counts[std::size_t(total->m_lowest - lowest) + i] += total->m_counts[i];
    }
    m_counts = std::move(counts);
    m_lowest = lowest;
}

std::string FeeTotal::text(char decimalSeparator) const
{
    FeeTotal settled = *this;
    settled.settle();
    std::vector<std::int64_t>& digits = settled.m_counts;
    const bool negative = !carried(digits);
    DecimalDigits number;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (number.digits.empty() && digits[i] == 0)
            continue;
        if (number.digits.empty())
            number.exponent = settled.m_lowest + int(i);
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
    m_sums.clear();
    m_sumsLowest = 0;
}
