// The MPFR backend against the native x87 one, operation by operation: every
// result bit and every error must agree, above all where rounding is hard
// (ties of the last bit, overflow, underflow and subnormals).
#include "fee/extended_mpfr.h"
#include "fee/extended_native.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

struct Operand
{
    std::uint64_t significand;
    int exponent;
    bool negative;
};

constexpr int kInfinity = 1 << 20;
constexpr int kNaN = kInfinity + 1;

class OperandSource
{
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) { }

    Operand next()
    {
        Operand operand {m_random() | (1ull << 63), 0, m_random() % 2 == 0};
        // Now and then an infinity or a NaN, as an overflow or an invalid
        // operation leaves them.
        if (m_random() % 64 == 0)
            return {0, m_random() % 2 ? kInfinity : kNaN, operand.negative};
        // Short significands make exact results and exact ties of the last bit.
        if (m_random() % 3 == 0)
            operand.significand &= ~0ull << (m_random() % 64);
        switch (m_random() % 6) {
        case 0: // anywhere in the range
            operand.exponent = int(m_random() % 32828) - 16508;
            break;
        case 1: // near overflow
            operand.exponent = 16320 - int(m_random() % 40);
            break;
        case 2: // near the smallest normal, and subnormal
            operand.exponent = -16445 - int(m_random() % 64) + 20;
            break;
        case 3: // near the range of doubles, for the store
            operand.exponent = (m_random() % 2 ? 1024 : -1075) - 63 + int(m_random() % 16) - 8;
            break;
        default: // ordinary magnitudes, close to each other
            operand.exponent = int(m_random() % 16) - 70;
            break;
        }
        return operand;
    }

    // A second operand near the first: sums and differences that round at the
    // last bit or cancel.
    Operand near(const Operand& first)
    {
        Operand operand = next();
        operand.exponent = first.exponent - int(m_random() % 70);
        return operand;
    }

    std::uint64_t pick(std::uint64_t count) { return m_random() % count; }

private:
    std::mt19937_64 m_random;
};

template<typename E> E make(const Operand& operand)
{
    if (operand.exponent == kInfinity || operand.exponent == kNaN) {
        const E infinity = E::fromBinary(1, 20000);
        const E special = operand.exponent == kInfinity ? infinity : infinity - infinity;
        E::clearErrors();
        return operand.negative ? -special : special;
    }
    const E magnitude = E::fromBinary(operand.significand, operand.exponent);
    return operand.negative ? -magnitude : magnitude;
}

template<typename E> ExtendedParts apply(int operation, const E& a, const E& b, bool& error)
{
    E::clearErrors();
    E result;
    switch (operation) {
    case 0:
        result = a + b;
        break;
    case 1:
        result = a - b;
        break;
    case 2:
        result = a * b;
        break;
    default:
        result = a / b;
        break;
    }
    asm volatile("" : "+m"(result) : : "memory");
    error = E::hasErrors();
    return result.parts();
}

TEST(ExtendedBackends, AgreeOnEveryOperation)
{
    NativeExtended::Environment nativeEnvironment;
    MpfrExtended::Environment mpfrEnvironment;
    OperandSource source(20261216);
    constexpr int kOperations = 3'000'000;
    for (int n = 0; n < kOperations; ++n) {
        const Operand x = source.next();
        const Operand y = source.pick(2) ? source.near(x) : source.next();
        const NativeExtended nativeX = make<NativeExtended>(x), nativeY = make<NativeExtended>(y);
        const MpfrExtended mpfrX = make<MpfrExtended>(x), mpfrY = make<MpfrExtended>(y);
        ASSERT_EQ(nativeX.parts(), mpfrX.parts()) << n;

        const int operation = int(source.pick(5));
        if (operation == 4) { // the store to a double
            NativeExtended::clearErrors();
            MpfrExtended::clearErrors();
            double nativeStored = nativeX.toDouble();
            asm volatile("" : "+m"(nativeStored) : : "memory");
            const double mpfrStored = mpfrX.toDouble();
            // A NaN is a NaN: its sign and payload carry no value.
            if (std::isnan(nativeStored) && std::isnan(mpfrStored))
                continue;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(nativeStored),
                      std::bit_cast<std::uint64_t>(mpfrStored))
                << n << " store of " << std::hex << x.significand << " p" << std::dec << x.exponent;
            ASSERT_EQ(NativeExtended::hasErrors(), MpfrExtended::hasErrors()) << n;
        } else {
            bool nativeError = false, mpfrError = false;
            const ExtendedParts native = apply(operation, nativeX, nativeY, nativeError);
            const ExtendedParts mpfr = apply(operation, mpfrX, mpfrY, mpfrError);
            ASSERT_EQ(native, mpfr) << n << " operation " << operation << ": " << std::hex
                                    << x.significand << " p" << std::dec << x.exponent << ", "
                                    << std::hex << y.significand << " p" << std::dec << y.exponent;
            ASSERT_EQ(nativeError, mpfrError) << n << " operation " << operation;
        }
    }
}

// Sums and differences whose rounding hangs on bits far below the last one:
// a second operand 60 to 140 binades below the first, its significand a tie
// of the last bit or close to one, with or without a lone bit far below it;
// and products and quotients of such significands.
TEST(ExtendedBackends, AgreeWhereTheRoundingHangsOnBitsFarBelow)
{
    NativeExtended::Environment nativeEnvironment;
    MpfrExtended::Environment mpfrEnvironment;
    std::mt19937_64 random(31);
    for (int n = 0; n < 1'000'000; ++n) {
        const std::uint64_t top = 1ull << 63;
        const std::uint64_t shortening = random() % 2 ? ~0ull << (random() % 64) : ~0ull;
        const Operand x {(random() | top) & shortening, int(random() % 64) - 80, random() % 2 == 0};
        const Operand y {top | (random() % 2) | (random() % 2 ? 1ull << (random() % 63) : 0),
                         x.exponent - 60 - int(random() % 80), random() % 2 == 0};
        const int operation = int(random() % 4);
        bool nativeError = false, mpfrError = false;
        const ExtendedParts native =
            apply(operation, make<NativeExtended>(x), make<NativeExtended>(y), nativeError);
        const ExtendedParts mpfr =
            apply(operation, make<MpfrExtended>(x), make<MpfrExtended>(y), mpfrError);
        ASSERT_EQ(native, mpfr) << n << " operation " << operation << ": " << std::hex
                                << x.significand << " p" << std::dec << x.exponent << ", "
                                << std::hex << y.significand << " p" << std::dec << y.exponent;
        ASSERT_EQ(nativeError, mpfrError) << n;
    }
}

TEST(ExtendedBackends, AgreeOnTheHelpersOfTheConversions)
{
    NativeExtended::Environment nativeEnvironment;
    OperandSource source(7);
    for (int n = 0; n < 200'000; ++n) {
        Operand x = source.next();
        x.exponent = int(source.pick(125)) - 62 - 63; // magnitudes below 2^63
        const NativeExtended native = make<NativeExtended>(x);
        const MpfrExtended mpfr = make<MpfrExtended>(x);
        ASSERT_EQ(native.roundToInt64(), mpfr.roundToInt64()) << n;
        ASSERT_EQ(native.binaryExponent(), mpfr.binaryExponent()) << n;
        ASSERT_EQ(native < NativeExtended(1.5), mpfr < MpfrExtended(1.5)) << n;
        ASSERT_EQ(native == NativeExtended(0.5), mpfr == MpfrExtended(0.5)) << n;
    }
    // Integers of every size, exact in 64 bits, and their ends.
    std::mt19937_64 random(11);
    for (int n = 0; n < 200'000; ++n) {
        const std::int64_t value = n < 4
            ? std::array<std::int64_t, 4> {0, -1, INT64_MIN, INT64_MAX}[std::size_t(n)]
            : std::int64_t(random() >> (random() % 64)) * (random() % 2 ? 1 : -1);
        ASSERT_EQ(NativeExtended(value).parts(), MpfrExtended(value).parts()) << value;
        ASSERT_EQ(NativeExtended(std::uint64_t(value)).parts(),
                  MpfrExtended(std::uint64_t(value)).parts())
            << value;
    }
}

} // namespace
