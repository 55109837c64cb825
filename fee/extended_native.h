// Extended precision on the x87 80-bit `long double` of x86 processors.
#pragma once

#include "fee/extended_parts.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

static_assert(sizeof(long double) == 16, "the x87 format with its padding to 16 bytes");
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

    // A zero or a normal finite value from its parts, written straight into
    // the format: exact, and no floating-point instruction runs.
    static NativeExtended fromParts(const ExtendedParts& parts)
    {
        const bool finite = parts.kind == ExtendedParts::Kind::Finite;
        const std::uint64_t significand = finite ? parts.significand : 0;
        const std::uint64_t signAndExponent = (parts.negative ? 0x8000u : 0u) |
            (finite ? std::uint64_t(parts.exponent + 63 + 16383) : 0u);
        // One 16-byte store (the format with its padding), so that the x87
        // load that follows is forwarded from it instead of waiting for two.
        const __m128i bits =
            _mm_set_epi64x(std::int64_t(signAndExponent), std::int64_t(significand));
        NativeExtended result;
        std::memcpy(&result.m_value, &bits, sizeof bits);
        return result;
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
        const int biased = biasedExponent();
        if (biased != 0)
            return biased - 16382;
        int exponent = 0; // zero or a subnormal
        std::frexp(m_value, &exponent);
        return exponent;
    }
    // The nearest integer, ties to even, for a magnitude below 2^63.
    std::int64_t roundToInt64() const
    {
        std::int64_t result;
        asm("fistpll %0" : "=m"(result) : "t"(m_value) : "st"); // rounds as the mode: to nearest
        return result;
    }

    // Taken apart from the bits of the format alone, without an x87 instruction.
    ExtendedParts parts() const
    {
        ExtendedParts parts;
        std::uint64_t significand; // the first 8 bytes of the format
        std::memcpy(&significand, &m_value, sizeof significand);
        const int biased = biasedExponent();
        parts.negative = signBit();
        if (biased == 0x7fff) {
            const bool infinity = significand << 1 == 0;
            parts.kind = infinity ? ExtendedParts::Kind::Infinity : ExtendedParts::Kind::NaN;
            parts.negative = infinity && parts.negative;
        } else if (significand != 0) {
            parts.kind = ExtendedParts::Kind::Finite;
            int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
            const int shift = __builtin_clzll(significand); // a subnormal's leading zeros
            parts.significand = significand << shift;
            parts.exponent = exponent - shift;
        }
        return parts;
    }

    // The x87 status flags that tell an error: overflow and invalid operation.
    // (All extended arithmetic and every store to a double run on the x87.)
    // Clearing the flags (fnclex) costs more than reading them, so they are
    // cleared only when an error flag is set.
    static void clearErrors()
    {
        if (hasErrors())
            clearAllFlags();
    }
    static bool hasErrors() { return (status() & (kOverflowFlag | kInvalidFlag)) != 0; }

    // Runs a stretch of arithmetic in the default x87 mode (round to nearest,
    // 64-bit precision, every exception masked) with clear error flags, and
    // gives the caller's mode back as the C library's functions do: the
    // caller's control word; no error flag (overflow, invalid operation,
    // division by zero) of the stretch left raised; every flag that was
    // raised on entry still raised; the inexact and underflow flags of the
    // stretch left raised unless the caller unmasked their traps (a raised
    // flag whose trap is unmasked faults at the caller's next x87
    // instruction). Only the x87 is used: the library does no SSE arithmetic,
    // so the caller's MXCSR is never touched. Cheap in the usual case of no
    // error flag on entry: reads of the control and status words, and one of
    // the status word on the way out.
    class Environment
    {
    public:
        Environment()
        {
            asm volatile("fnstcw %0" : "=m"(m_savedControl) : : "memory");
            m_entryFlags = status() & kAllFlags;
            // Rare: an error flag raised on entry would hide ours. Keep the
            // caller's environment whole for the way out and start clear.
            m_restoreAll = (m_entryFlags & kErrorFlags) != 0;
            if (m_restoreAll) {
                std::fegetenv(&m_saved);
                clearAllFlags();
            }
            if (m_savedControl != kDefaultControl) {
                const unsigned short control = kDefaultControl;
                asm volatile("fldcw %0" : : "m"(control) : "memory");
            }
        }
        ~Environment()
        {
            if (m_restoreAll) {
                // The caller's control word and flags as they were; the
                // stretch's own flags are dropped. (fesetenv keeps the
                // register stack, so a result in st(0) survives.)
                std::fesetenv(&m_saved);
                return;
            }
            // Inexact and underflow (raised now or on entry) may stay raised
            // where their traps are masked; an error flag of the stretch, or
            // a flag whose trap the caller unmasked, may not.
            const unsigned short flags = status() & kAllFlags;
            if ((flags & kErrorFlags) || (flags & ~m_savedControl)) {
                if (m_entryFlags == 0)
                    clearAllFlags();
                else
                    keepOnlyFlags(m_entryFlags);
            }
            if (m_savedControl != kDefaultControl)
                asm volatile("fldcw %0" : : "m"(m_savedControl) : "memory");
        }
        Environment(const Environment&) = delete;
        Environment& operator=(const Environment&) = delete;

    private:
        // Leaves exactly `flags` raised (rare: flags on entry and ours to drop).
        static void keepOnlyFlags(unsigned short flags)
        {
            std::fenv_t environment;
            std::fegetenv(&environment);
            environment.__status_word = (environment.__status_word & ~kAllFlags) | flags;
            std::fesetenv(&environment);
        }

        unsigned short m_savedControl;
        unsigned short m_entryFlags;
        bool m_restoreAll;
        std::fenv_t m_saved;
    };

private:
    constexpr NativeExtended(long double value) : m_value(value) { }

    bool signBit() const
    {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &m_value, sizeof bytes);
        return (bytes[9] & 0x80) != 0;
    }

    // The 15-bit exponent field of the format: 0 for zero and subnormals.
    int biasedExponent() const
    {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &m_value, sizeof bytes);
        return (bytes[8] | (bytes[9] << 8)) & 0x7fff;
    }

    static unsigned short status()
    {
        unsigned short word;
        asm volatile("fnstsw %0" : "=am"(word) : : "memory");
        return word;
    }
    static void clearAllFlags() { asm volatile("fnclex" : : : "memory"); }

    static constexpr unsigned short kAllFlags = 0x3f;

    static constexpr unsigned short kInvalidFlag = 0x01;
    static constexpr unsigned short kZeroDivideFlag = 0x04;
    static constexpr unsigned short kOverflowFlag = 0x08;
    static constexpr unsigned short kErrorFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;
    static constexpr unsigned short kDefaultControl = 0x037f;

    long double m_value = 0;
};
