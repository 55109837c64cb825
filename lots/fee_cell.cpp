/*
 * Turns a fee text into a number and its format code: one pass checks and counts the mantissa's
 * digits, then from_chars must use up the whole text. A text that fails either gives nullopt.
 */
#include "lots/fee_cell.h"

#include <charconv>
#include <system_error>

namespace {

// The most significant digits a double gives back as they were written.
constexpr std::size_t kDoubleDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<FeeCell> FeeCellOf(std::string_view text, char decimalSeparator)
{
    std::string plain(text);
    const std::size_t exponent = plain.find_first_of("Ee");
    const std::string_view mantissa = std::string_view(plain).substr(0, exponent);
    const std::size_t point = mantissa.find(decimalSeparator);
    std::size_t digits = 0;
    std::size_t significant = 0;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (!isDigit(c) && i != point && !(c == '-' && i == 0))
            return std::nullopt;
        digits += isDigit(c) ? 1 : 0;
        // Leading zeros do not count but trailing ones do: 0.00120 has three significant digits.
        significant += isDigit(c) && (significant > 0 || c != '0') ? 1 : 0;
    }
    if (digits == 0 || significant > kDoubleDigits)
        return std::nullopt;
    // from_chars knows only '.' as the point, whatever the locale.
    if (point != std::string_view::npos)
        plain[point] = '.';
    FeeCell cell {};
    const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), cell.number);
    if (parsed.ec != std::errc() || parsed.ptr != plain.data() + plain.size())
        return std::nullopt;
    // 43.572839 has its point at 2 of 9 characters: 9 - 2 - 1 = 6 decimals. Of 1.5E-6 only "1.5"
    // counts, giving 0.0E+00.
    const std::size_t decimals = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
    cell.format = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
    if (exponent != std::string::npos)
        cell.format += "E+00";
    return cell;
}
