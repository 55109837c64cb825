#include "fee/binary.h"
#include "fee/fee.h"

#include <array>
#include <cmath>

namespace {

using fee_detail::u128;

constexpr std::array<std::string_view, 10> kDigits {"零", "壹", "贰", "叁", "肆",
                                                    "伍", "陆", "柒", "捌", "玖"};
// The unit of a place inside its group of four, from the ones up.
constexpr std::array<std::string_view, 4> kPlaces {"", "拾", "佰", "仟"};
// The unit after each group of four: 元, 万元, 亿元.
constexpr std::array<std::string_view, 3> kGroups {"元", "万", "亿"};

// The amount in 分 at which the capitals end: 1 万亿 元.
constexpr std::uint64_t kFenLimit = 100'000'000'000'000;

// |amount| * unitFactor * 100 rounded to an integer, half away from zero, from
// the double's exact value; -1 at the limit or above it.
std::int64_t roundedFen(double amount, int unitFactor)
{
    const double magnitude = std::fabs(amount);
    // Far above the limit, or no number at all: no need to be exact.
    if (!(magnitude * unitFactor < 2e12))
        return -1;
    if (magnitude == 0)
        return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53; // magnitude = significand * 2^exponent, exactly
    const u128 scaled = u128(significand) * std::uint64_t(unitFactor) * 100; // below 2^74
    u128 fen;
    if (exponent >= 0) {
        fen = scaled << exponent; // below 2e14 * 2^11 here
    } else if (exponent > -100) {
        const int shift = -exponent;
        fen = (scaled + (u128(1) << (shift - 1))) >> shift;
    } else {
        fen = 0; // below 2^-26 分
    }
    return fen < kFenLimit ? std::int64_t(fen) : -1;
}

} // namespace

std::optional<std::string> AmountInCapitals(double amount, int unitFactor)
{
    const std::int64_t fen = roundedFen(amount, unitFactor);
    if (fen < 0 || (amount < 0 && fen > 0))
        return std::nullopt;
    if (fen == 0)
        return "人民币零元整";

    // The places from the highest down: 分 is place 0, 角 1, 元 2, 拾 3, ...
    std::array<int, 14> digits {};
    std::uint64_t rest = std::uint64_t(fen);
    int top = -1;
    for (int place = 0; rest > 0; ++place, rest /= 10) {
        digits[std::size_t(place)] = int(rest % 10);
        top = place;
    }
    const bool hasYuan = fen >= 100;

    std::string text = "人民币";
    bool zeroPending = false; // zeros since the last digit written
    for (int place = top; place >= 0; --place) {
        const int digit = digits[std::size_t(place)];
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
                anyDigit |= digits[std::size_t(p)] != 0;
            if (anyDigit)
                text += kGroups[std::size_t(group)];
        }
    }
    if (digits[0] == 0)
        text += "整";
    return text;
}
