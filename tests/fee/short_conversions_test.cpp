// The conversions in integers alone against the general path in extended
// arithmetic: the same bits, or a decline, at the edges of what they take.
#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/powers_of_ten.h"
#include "fee/short_conversions.h"

#include "tests/fee/extended_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

__extension__ typedef unsigned __int128 u128; // a GCC and Clang extension

using fee_detail::scaleShort;
using fee_detail::shortLeadingDigits;

Extended generalScale(bool negative, std::uint64_t digits, int scale)
{
    fee_detail::FloatingPointGuard guard;
    const Extended value = fee_detail::scaleByPowerOfTen(Extended(digits), scale);
    return negative ? -value : value;
}

std::uint64_t pow10(int n)
{
    std::uint64_t value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

TEST(ShortConversions, ScaleAgreesWithTheGeneralPath)
{
    std::mt19937_64 random(20261216);
    const auto check = [](bool negative, std::uint64_t digits, int scale, int& declined) {
        Extended fast;
        if (!scaleShort(negative, digits, scale, fast)) {
            ++declined;
            return;
        }
        ASSERT_EQ(fast.parts(), generalScale(negative, digits, scale).parts())
            << (negative ? "-" : "") << digits << "e" << scale;
    };
    int declined = 0;
    int count = 0;
    // Random digits of every length, every scale the short path takes.
    for (int n = 0; n < 300000; ++n, ++count) {
        const int length = int(random() % 20) + 1;
        std::uint64_t digits = random() % pow10(length == 20 ? 19 : length);
        if (length == 20)
            digits = random(); // up to 2^64 - 1
        check(random() % 2, digits, int(random() % 55) - 27, declined);
    }
    // The largest and smallest digits, 19-digit texts, at every scale.
    for (int scale = -27; scale <= 27; ++scale) {
        for (const std::uint64_t digits :
             {std::uint64_t(1), std::uint64_t(9), UINT64_MAX, UINT64_MAX - 1, pow10(19) - 1,
              pow10(18), std::uint64_t(1) << 63, (std::uint64_t(1) << 63) + 1}) {
            check(false, digits, scale, declined);
            ++count;
        }
    }
    // Exact ties of the product: an odd multiple of 5^p with 65 bits, times 2^j.
    for (int p = 1; p <= 27; ++p) {
        for (int n = 0; n < 200; ++n, ++count) {
            const std::uint64_t fivePower = [p] {
                std::uint64_t five = 1;
                for (int i = 0; i < p; ++i)
                    five *= 5;
                return five;
            }();
            // d * 5^p in [2^64, 2^65) with d odd: the 65th bit is a half.
            const u128 from = (u128(1) << 64) / fivePower + 1;
            const u128 to = (u128(1) << 65) / fivePower;
            if (from > to || to > UINT64_MAX)
                break;
            std::uint64_t d = std::uint64_t(from + random() % std::uint64_t(to - from + 1)) | 1;
            if (u128(d) * fivePower >= (u128(1) << 65))
                d -= 2;
            check(random() % 2, d, p, declined);
        }
    }
    // Digits of the form 10^k * q: quotients that are exact.
    for (int k = 1; k <= 19; ++k) {
        for (int n = 0; n < 100; ++n, ++count)
            check(false, pow10(k) * (random() % (UINT64_MAX / pow10(k))), -k, declined);
    }
    // The short path takes almost everything.
    EXPECT_LT(declined, count / 1000) << declined << " of " << count << " declined";
}

TEST(ShortConversions, LeadingDigitsAgreeWithTheGeneralPath)
{
    std::mt19937_64 random(20261216);
    int taken = 0;
    int count = 0;
    const auto check = [&](const Extended& value) {
        ++count;
        const ExtendedParts parts = value.abs().parts();
        if (parts.kind != ExtendedParts::Kind::Finite)
            return;
        std::int64_t fast = 0;
        int fastExponent = 0;
        if (!shortLeadingDigits(parts, fast, fastExponent))
            return;
        ++taken;
        fee_detail::FloatingPointGuard guard;
        int exponent = 0;
        const std::int64_t general = fee_detail::leadingDigits(value.abs(), exponent);
        ASSERT_EQ(fast, general) << ::testing::PrintToString(value);
        ASSERT_EQ(fastExponent, exponent) << ::testing::PrintToString(value);
    };
    // Doubles and full 64-bit significands from 1e-12 to 1e19.
    for (int n = 0; n < 300000; ++n) {
        const int binary = int(random() % 104) - 40;
        check(X(random() | (std::uint64_t(1) << 63), binary - 63));
        check(Extended(double(random() >> 11) * 0x1p-53 + 1) *
              X(std::uint64_t(1) << 63, binary - 63));
    }
    // Around every power of ten the short path reaches: the exact power (or
    // its rounding) and a few units of the last place either side.
    for (int n = -12; n <= 19; ++n) {
        const Extended power = fee_detail::scaleByPowerOfTen(Extended(1), n);
        const ExtendedParts parts = power.parts();
        for (int step = -3; step <= 3; ++step)
            check(X(parts.significand + std::uint64_t(std::int64_t(step)), parts.exponent));
    }
    // Values whose 18 digits end in a half: k + 0.5 at 18 digits.
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t digits = pow10(17) + random() % (9 * pow10(17));
        check(fee_detail::scaleByPowerOfTen(Extended(digits * 10 + 5), -int(random() % 25) - 1));
    }
    // Typical fees.
    for (const double fee : {5.9, 8.54, 0.021, 1234.5678, 25.43625, 4.948, 1.5e-6, 87.4})
        check(Extended(fee));
    EXPECT_GT(taken, count / 2) << taken << " of " << count << " taken";
}

} // namespace
