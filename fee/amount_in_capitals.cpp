#include "fee/fee.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr std::array<std::string_view, 10> kDigits {"零", "壹", "贰", "叁", "肆",
                                                    "伍", "陆", "柒", "捌", "玖"};
// The unit of a place inside its group of four, from the ones up.
constexpr std::array<std::string_view, 4> kPlaces {"", "拾", "佰", "仟"};
// The unit after each group of four: 元, 万元, 亿元.
constexpr std::array<std::string_view, 3> kGroups {"元", "万", "亿"};

// The most 分 (fen) digits a bill writes: below 1 万亿 元 (1e14 分).
constexpr int kFenDigits = 14;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A fee text as TextFromNumber writes it, read exactly: its significant
// digits (no leading zeros) and the power of ten of the last one.
struct DecimalText
{
    bool negative = false;
    std::string digits;
    long long scale = 0; // value = digits * 10^scale
};

// Reads "-", digits with at most one separator, and an exponent "E-5"; false
// for any other text (the specials "INF" and "NAN" among them).
bool readDecimal(std::string_view text, char decimalSeparator, DecimalText& decimal)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        decimal.negative = true;
        ++at;
    }
    bool anyDigit = false;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            anyDigit = true;
            if (!decimal.digits.empty() || c != '0')
                decimal.digits += c;
            if (inFraction)
                --decimal.scale;
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (negativeExponent)
            ++at;
        if (at == text.size())
            return false;
        long long exponent = 0;
        for (; at < text.size() && isDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), 100'000LL);
        decimal.scale += negativeExponent ? -exponent : exponent;
    }
    return at == text.size();
}

// The digits of the amount in 分, rounded half up (四舍五入) from the
// decimal digits; none where it reaches 1 万亿 元.
std::optional<std::string> fenDigits(const DecimalText& decimal, long long scaleInFen)
{
    const std::string& digits = decimal.digits;
    const auto length = static_cast<long long>(digits.size());
    if (digits.empty() || length + scaleInFen <= -1) // zero, or below a tenth of a 分
        return std::string();
    if (scaleInFen >= 0) {
        if (length + scaleInFen > kFenDigits)
            return std::nullopt;
        return digits + std::string(std::size_t(scaleInFen), '0');
    }
    // Drop the digits below the 分, and round on the first of them.
    const auto kept = std::size_t(length + scaleInFen);
    std::string fen = digits.substr(0, kept);
    if (digits[kept] >= '5') {
        std::size_t place = fen.size();
        while (place > 0 && fen[place - 1] == '9')
            fen[--place] = '0';
        if (place == 0)
            fen.insert(0, 1, '1');
        else
            ++fen[place - 1];
    }
    if (fen.size() > std::size_t(kFenDigits))
        return std::nullopt;
    return fen;
}

// The capitals of a positive amount in 分, given by its decimal digits.
std::string capitalsOfFen(const std::string& fen)
{
    // The places from the highest down: 分 is place 0, 角 1, 元 2, 拾 3, ...
    const int top = int(fen.size()) - 1;
    const auto digitAt = [&fen, top](int place) { return fen[std::size_t(top - place)] - '0'; };
    const bool hasYuan = top >= 2;

    std::string text = "人民币";
    bool zeroPending = false; // zeros since the last digit written
    for (int place = top; place >= 0; --place) {
        const int digit = digitAt(place);
        if (digit == 0) {
            zeroPending = true;
        } else {
            if (zeroPending)
                text += kDigits[0]; // one 零 for zeros between two digits
            zeroPending = false;
            text += kDigits[std::size_t(digit)];
            if (place >= 2)
                text += kPlaces[std::size_t((place - 2) % 4)];
            else
                text += place == 1 ? "角" : "分";
        }
        // A group's unit after its last place, where the group has a digit
        // (and 元 whenever there are yuan).
        if (place >= 2 && (place - 2) % 4 == 0) {
            const int group = (place - 2) / 4;
            bool anyDigit = group == 0 && hasYuan;
            for (int p = place; p < place + 4 && p <= top; ++p)
                anyDigit |= digitAt(p) != 0;
            if (anyDigit)
                text += kGroups[std::size_t(group)];
        }
    }
    if (digitAt(0) == 0)
        text += "整";
    return text;
}

} // namespace

std::optional<std::string> AmountInCapitals(std::string_view feeText, int unitFactor,
                                            char decimalSeparator)
{
    DecimalText decimal;
    if (!readDecimal(feeText, decimalSeparator, decimal))
        return std::nullopt;
    // The unit moves the decimal point: 1 万元 is 10^4 元, 1 元 is 10^2 分.
    long long scaleInFen = decimal.scale + 2;
    for (int factor = unitFactor; factor >= 10 && factor % 10 == 0; factor /= 10)
        ++scaleInFen;
    const std::optional<std::string> fen = fenDigits(decimal, scaleInFen);
    if (!fen || (decimal.negative && !fen->empty()))
        return std::nullopt;
    if (fen->empty() || fen->find_first_not_of('0') == std::string::npos)
        return "人民币零元整";
    return capitalsOfFen(*fen);
}
