// Extended precision on the x87 80-bit `long double` of x86 processors.
#pragma once

#include "fee/extended_parts.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "NativeExtended needs the x87 80-bit long double");

// Doubles are computed and kept as doubles (SSE2), never in a wider register,
// so a store to a double rounds exactly once.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not carry excess precision");

// A 64-bit significand and the 15-bit exponent of the x87 format; every
// operation rounds to nearest, ties to even, as the processor does. Errors
// (overflow, invalid operation) are read from the floating-point status flags.
class NativeExtended
{
public:
    constexpr NativeExtended() = default;
    constexpr NativeExtended(double value) : m_value(value) { }
    template<std::integral Integer>
    constexpr NativeExtended(Integer value) : m_value(static_cast<long double>(value))
    { }

    // significand * 2^exponent, rounded like an operation result.
    static NativeExtended fromBinary(std::uint64_t significand, int exponent)
    {
        return NativeExtended(std::ldexp(static_cast<long double>(significand), exponent));
    }

    friend NativeExtended operator+(NativeExtended a, NativeExtended b)
    {
        return a.m_value + b.m_value;
    }
    friend NativeExtended operator-(NativeExtended a, NativeExtended b)
    {
        return a.m_value - b.m_value;
    }
    friend NativeExtended operator*(NativeExtended a, NativeExtended b)
    {
        return a.m_value * b.m_value;
    }
    friend NativeExtended operator/(NativeExtended a, NativeExtended b)
    {
        return a.m_value / b.m_value;
    }
    NativeExtended operator-() const { return -m_value; }

    friend bool operator==(NativeExtended a, NativeExtended b) { return a.m_value == b.m_value; }
    friend bool operator<(NativeExtended a, NativeExtended b) { return a.m_value < b.m_value; }
    friend bool operator<=(NativeExtended a, NativeExtended b) { return a.m_value <= b.m_value; }
    friend bool operator>(NativeExtended a, NativeExtended b) { return a.m_value > b.m_value; }
    friend bool operator>=(NativeExtended a, NativeExtended b) { return a.m_value >= b.m_value; }

    // The store to a double: rounds to nearest, ties to even; overflows to infinity.
    double toDouble() const { return static_cast<double>(m_value); }

    bool isNegative() const { return std::signbit(m_value); }
    bool isNaN() const { return std::isnan(m_value); }
    bool isInfinite() const { return std::isinf(m_value); }
    NativeExtended abs() const { return std::fabs(m_value); }
    // The exponent e of value = f * 2^e with f in [0.5, 1); 0 for zero.
    int binaryExponent() const
    {
        int exponent = 0;
        std::frexp(m_value, &exponent);
        return exponent;
    }
    // The nearest integer, ties to even.
    NativeExtended roundToInteger() const { return std::nearbyint(m_value); }
    // An integer value from 0 to 2^64 - 1 as an integer.
    std::uint64_t toUInt64() const { return static_cast<std::uint64_t>(m_value); }

    ExtendedParts parts() const
    {
        ExtendedParts parts;
        parts.negative = isNegative();
        if (isNaN()) {
            parts.kind = ExtendedParts::Kind::NaN;
            parts.negative = false;
        } else if (isInfinite()) {
            parts.kind = ExtendedParts::Kind::Infinity;
        } else if (m_value != 0) {
            parts.kind = ExtendedParts::Kind::Finite;
            unsigned char bytes[sizeof(long double)];
            std::memcpy(bytes, &m_value, sizeof bytes);
            std::uint64_t significand;
            std::memcpy(&significand, bytes, sizeof significand);
            int biased = (bytes[8] | (bytes[9] << 8)) & 0x7fff;
            int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
            while (!(significand >> 63)) { // a subnormal
                significand <<= 1;
                --exponent;
            }
            parts.significand = significand;
            parts.exponent = exponent;
        }
        return parts;
    }

    // The status flags that tell an error: overflow and invalid operation.
    static void clearErrors() { std::feclearexcept(FE_ALL_EXCEPT); }
    static bool hasErrors() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID) != 0; }

    // Runs a stretch of arithmetic in the default environment (round to
    // nearest, 64-bit x87 precision, no traps) with clear flags, and gives
    // the caller's environment back with its flags cleared.
    class Environment
    {
    public:
        Environment()
        {
            std::feholdexcept(&m_saved);
            std::fesetenv(FE_DFL_ENV);
        }
        ~Environment()
        {
            std::fesetenv(&m_saved);
            std::feclearexcept(FE_ALL_EXCEPT);
        }
        Environment(const Environment&) = delete;
        Environment& operator=(const Environment&) = delete;

    private:
        std::fenv_t m_saved;
    };

private:
    constexpr NativeExtended(long double value) : m_value(value) { }

    long double m_value = 0;
};
