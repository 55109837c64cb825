#include "fee/short_conversions.h"

#include "fee/binary.h"
#include "fee/number_text.h"

#include <cstdint>

namespace fee_detail {
namespace {

struct Reciprocal
{
    std::uint64_t high, low; // floor(2^shift / 5^k), from 2^127 up to 2^128
    int shift;
};

// Made by tools/gen_short_conversion_tables.py.
// clang-format off
constexpr Reciprocal kReciprocalsOfFive[] = {
    {0, 0, 0}, // 5^0: not used
    {0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC, 130}, // 5^-1
    {0xA3D70A3D70A3D70A, 0x3D70A3D70A3D70A3, 132}, // 5^-2
    {0x83126E978D4FDF3B, 0x645A1CAC083126E9, 134}, // 5^-3
    {0xD1B71758E219652B, 0xD3C36113404EA4A8, 137}, // 5^-4
    {0xA7C5AC471B478423, 0x0FCF80DC33721D53, 139}, // 5^-5
    {0x8637BD05AF6C69B5, 0xA63F9A49C2C1B10F, 141}, // 5^-6
    {0xD6BF94D5E57A42BC, 0x3D32907604691B4C, 144}, // 5^-7
    {0xABCC77118461CEFC, 0xFDC20D2B36BA7C3D, 146}, // 5^-8
    {0x89705F4136B4A597, 0x31680A88F8953030, 148}, // 5^-9
    {0xDBE6FECEBDEDD5BE, 0xB573440E5A884D1B, 151}, // 5^-10
    {0xAFEBFF0BCB24AAFE, 0xF78F69A51539D748, 153}, // 5^-11
    {0x8CBCCC096F5088CB, 0xF93F87B7442E45D3, 155}, // 5^-12
    {0xE12E13424BB40E13, 0x2865A5F206B06FB9, 158}, // 5^-13
    {0xB424DC35095CD80F, 0x538484C19EF38C94, 160}, // 5^-14
    {0x901D7CF73AB0ACD9, 0x0F9D37014BF60A10, 162}, // 5^-15
    {0xE69594BEC44DE15B, 0x4C2EBE687989A9B3, 165}, // 5^-16
    {0xB877AA3236A4B449, 0x09BEFEB9FAD487C2, 167}, // 5^-17
    {0x9392EE8E921D5D07, 0x3AFF322E62439FCF, 169}, // 5^-18
    {0xEC1E4A7DB69561A5, 0x2B31E9E3D06C32E5, 172}, // 5^-19
    {0xBCE5086492111AEA, 0x88F4BB1CA6BCF584, 174}, // 5^-20
    {0x971DA05074DA7BEE, 0xD3F6FC16EBCA5E03, 176}, // 5^-21
    {0xF1C90080BAF72CB1, 0x5324C68B12DD6338, 179}, // 5^-22
    {0xC16D9A0095928A27, 0x75B7053C0F178293, 181}, // 5^-23
    {0x9ABE14CD44753B52, 0xC4926A9672793542, 183}, // 5^-24
    {0xF79687AED3EEC551, 0x3A83DDBD83F52204, 186}, // 5^-25
    {0xC612062576589DDA, 0x95364AFE032A819D, 188}, // 5^-26
    {0x9E74D1B791E07E48, 0x775EA264CF55347D, 190}, // 5^-27
};
constexpr Binary kNegativePowersOfTen[] = {
    {0x8000000000000000, -63}, // 1e0
    {0xCCCCCCCCCCCCCCCD, -67}, // 1e-1
    {0xA3D70A3D70A3D70A, -70}, // 1e-2
    {0x83126E978D4FDF3B, -73}, // 1e-3
    {0xD1B71758E219652C, -77}, // 1e-4
    {0xA7C5AC471B478423, -80}, // 1e-5
    {0x8637BD05AF6C69B6, -83}, // 1e-6
    {0xD6BF94D5E57A42BC, -87}, // 1e-7
    {0xABCC77118461CEFD, -90}, // 1e-8
    {0x89705F4136B4A597, -93}, // 1e-9
    {0xDBE6FECEBDEDD5BF, -97}, // 1e-10
    {0xAFEBFF0BCB24AAFF, -100}, // 1e-11
    {0x8CBCCC096F5088CC, -103}, // 1e-12
    {0xE12E13424BB40E13, -107}, // 1e-13
    {0xB424DC35095CD80F, -110}, // 1e-14
    {0x901D7CF73AB0ACD9, -113}, // 1e-15
    {0xE69594BEC44DE15B, -117}, // 1e-16
    {0xB877AA3236A4B449, -120}, // 1e-17
    {0x9392EE8E921D5D07, -123}, // 1e-18
    {0xEC1E4A7DB69561A5, -127}, // 1e-19
    {0xBCE5086492111AEB, -130}, // 1e-20
    {0x971DA05074DA7BEF, -133}, // 1e-21
    {0xF1C90080BAF72CB1, -137}, // 1e-22
    {0xC16D9A0095928A27, -140}, // 1e-23
    {0x9ABE14CD44753B53, -143}, // 1e-24
    {0xF79687AED3EEC551, -147}, // 1e-25
    {0xC612062576589DDB, -150}, // 1e-26
    {0x9E74D1B791E07E48, -153}, // 1e-27
};
// clang-format on

constexpr std::uint64_t kPowersOfFive[] = {
    1ull,
    5ull,
    25ull,
    125ull,
    625ull,
    3125ull,
    15625ull,
    78125ull,
    390625ull,
    1953125ull,
    9765625ull,
    48828125ull,
    244140625ull,
    1220703125ull,
    6103515625ull,
    30517578125ull,
    152587890625ull,
    762939453125ull,
    3814697265625ull,
    19073486328125ull,
    95367431640625ull,
    476837158203125ull,
    2384185791015625ull,
    11920928955078125ull,
    59604644775390625ull,
    298023223876953125ull,
    1490116119384765625ull,
    7450580596923828125ull,
};

constexpr int kMaxScale = 27;

int bitLength(u128 value)
{
    const auto high = std::uint64_t(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const auto low = std::uint64_t(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// A normal extended value from a significand (top bit set) and exponent.
Extended fromSignificand(bool negative, std::uint64_t significand, int exponent)
{
    ExtendedParts parts;
    parts.kind = ExtendedParts::Kind::Finite;
    parts.negative = negative;
    parts.significand = significand;
    parts.exponent = exponent;
    return Extended::fromParts(parts);
}

// `value` * 2^exponent rounded to 64 significant bits, ties to even, as a
// significand with its top bit set and an exponent. `value` is not zero.
void roundTo64Bits(u128 value, int exponent, std::uint64_t& significand, int& resultExponent)
{
    const int length = bitLength(value);
    if (length <= 64) {
        const int shift = 64 - length;
        significand = std::uint64_t(value) << shift;
        resultExponent = exponent - shift;
        return;
    }
    const int shift = length - 64;
    u128 kept = shiftRightTiesToEven(value, shift);
    int total = exponent + shift;
    if (kept >> 64) { // rounded up to 2^64
        kept >>= 1;
        ++total;
    }
    significand = std::uint64_t(kept);
    resultExponent = total;
}

// significand * 2^exponent rounded to an integer, ties to even, as fistp does
// in the default mode; false when the result is 2^63 or more.
bool roundToInteger(std::uint64_t significand, int exponent, std::int64_t& result)
{
    if (exponent >= 0) {
        if (exponent >= 63 || (significand >> (63 - exponent)) != 0)
            return false;
        result = std::int64_t(significand << exponent);
        return true;
    }
    const int shift = -exponent;
    if (shift > 64) { // below one half
        result = 0;
        return true;
    }
    const u128 rounded = shiftRightTiesToEven(significand, shift);
    if (rounded >> 63)
        return false;
    result = std::int64_t(rounded);
    return true;
}

// value < other for two normal positive values in parts (top bit set).
bool less(std::uint64_t significand, int exponent, const Binary& other)
{
    return exponent != other.exponent ? exponent < other.exponent : significand < other.significand;
}

} // namespace

bool scaleShort(bool negative, std::uint64_t digits, std::int64_t scale, Extended& result)
{
    if (scale < -kMaxScale || scale > kMaxScale)
        return false;
    if (digits == 0) {
        ExtendedParts zero;
        zero.negative = negative;
        result = Extended::fromParts(zero);
        return true;
    }
    if (scale >= 0) {
        // digits * 5^scale * 2^scale: an exact product below 2^127, rounded once.
        std::uint64_t significand;
        int exponent;
        roundTo64Bits(u128(digits) * kPowersOfFive[scale], int(scale), significand, exponent);
        result = fromSignificand(negative, significand, exponent);
        return true;
    }
    // digits / 10^k = a * 2^-s / 5^k * 2^-k, with a = digits * 2^s in [2^63, 2^64):
    // the product a * R (R just below 2^M / 5^k) is the quotient times 2^M,
    // short of it by less than a < 2^64 units of its last place.
    const int k = int(-scale);
    const Reciprocal& r = kReciprocalsOfFive[k];
    const int s = __builtin_clzll(digits);
    const std::uint64_t a = digits << s;
    const u128 low = u128(a) * r.low;
    const u128 high = u128(a) * r.high + (low >> 64);
    // The product is high * 2^64 + low mod 2^64, from 2^190 up to 2^192.
    // The bits of the product below its 64 leading ones: 127 or 128 of them.
    const int tailBits = bitLength(high);
    const int highTailBits = tailBits - 64;
    std::uint64_t kept = std::uint64_t(high >> highTailBits);
    const u128 highTail = high & ((u128(1) << highTailBits) - 1);
    const u128 tail = (highTail << 64) | std::uint64_t(low);
    const u128 half = u128(1) << (tailBits - 1);
    // The true tail lies in [tail, tail + 2^64): decide only where that range
    // keeps to one side of the halfway point.
    int exponent = tailBits - r.shift - s - k;
    if (tail > half) {
        if (++kept == 0) { // rounded up to 2^64
            kept = std::uint64_t(1) << 63;
            ++exponent;
        }
    } else if (half - tail < (u128(1) << 64)) {
        return false; // too near the halfway point
    }
    result = fromSignificand(negative, kept, exponent);
    return true;
}

bool shortLeadingDigits(const ExtendedParts& magnitude, std::int64_t& digits18,
                        int& decimalExponent)
{
    const std::uint64_t m = magnitude.significand;
    const int e = magnitude.exponent; // the value is m * 2^e

    // As the general path: floor(log10) from the binary exponent, one up
    // where the value reaches the next power of ten (correctly rounded).
    std::int64_t decimal = floorLog10OfTwoTo(e + 64 - 1);
    const std::int64_t next = decimal + 1;
    if (next < -kMaxScale || next > kMaxScale)
        return false;
    Binary power;
    if (next >= 0) {
        const std::uint64_t five = kPowersOfFive[next];
        const int shift = __builtin_clzll(five);
        power = {five << shift, int(next) - shift};
    } else {
        power = kNegativePowersOfTen[-next];
    }
    if (!less(m, e, power))
        ++decimal;

    // value * 10^scale rounded to extended precision, then to an integer,
    // until it has 18 digits.
    std::int64_t scale = 17 - decimal;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (scale < 0 || scale > kMaxScale)
            return false;
        std::uint64_t significand;
        int exponent;
        roundTo64Bits(u128(m) * kPowersOfFive[scale], e + int(scale), significand, exponent);
        std::int64_t scaled;
        if (!roundToInteger(significand, exponent, scaled))
            return false;
        if (const int step = eighteenDigitsStep(scaled); step != 0) {
            scale += step;
        } else {
            digits18 = scaled;
            decimalExponent = int(18 - scale);
            return true;
        }
    }
    return false;
}

} // namespace fee_detail
