// Extended precision computed by GNU MPFR, bit for bit as the x87 format.
#pragma once

#include "fee/extended_parts.h"

#include <cfenv>
#include <concepts>
#include <cstdint>
#include <type_traits>

// The value of an x87 80-bit number (64-bit significand, 15-bit exponent,
// subnormals), kept as its parts; every operation is computed by MPFR with
// precision 64 in the x87 exponent range and subnormalised, so that results,
// overflow and underflow round exactly as the x87 does, on any processor.
// Errors (overflow, invalid operation) are read from MPFR's flags.
class MpfrExtended
{
public:
    MpfrExtended() = default;
    MpfrExtended(double value);
    template<std::integral Integer> MpfrExtended(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
            *this = fromInteger(static_cast<std::int64_t>(value));
        else
            *this = fromBinary(static_cast<std::uint64_t>(value), 0);
    }

    static MpfrExtended fromBinary(std::uint64_t significand, int exponent);
    // A zero or a normal finite value from its parts, exactly.
    static MpfrExtended fromParts(const ExtendedParts& parts) { return MpfrExtended(parts); }

    friend MpfrExtended operator+(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b);
    friend MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b);
    MpfrExtended operator-() const;

    friend bool operator==(const MpfrExtended& a, const MpfrExtended& b);
    friend bool operator<(const MpfrExtended& a, const MpfrExtended& b);
    friend bool operator<=(const MpfrExtended& a, const MpfrExtended& b) { return a < b || a == b; }
    friend bool operator>(const MpfrExtended& a, const MpfrExtended& b) { return b < a; }
    friend bool operator>=(const MpfrExtended& a, const MpfrExtended& b) { return b <= a; }

    double toDouble() const;

    bool isNegative() const { return m_parts.negative; }
    bool isNaN() const { return m_parts.kind == ExtendedParts::Kind::NaN; }
    bool isInfinite() const { return m_parts.kind == ExtendedParts::Kind::Infinity; }
    MpfrExtended abs() const;
    int binaryExponent() const;
    std::int64_t roundToInt64() const;

    ExtendedParts parts() const { return m_parts; }

    static void clearErrors();
    static bool hasErrors();

    // Keeps the caller's floating-point environment apart from a stretch of
    // arithmetic (MPFR may compute in doubles on the way): inside, every trap
    // masked, round to nearest, no flush of subnormals to zero; on the way
    // out the caller's environment exactly as it was, its flags included and
    // none of the stretch's. MPFR's own flags are cleared on entry and exit.
    class Environment
    {
    public:
        Environment();
        ~Environment();
        Environment(const Environment&) = delete;
        Environment& operator=(const Environment&) = delete;

    private:
        std::fenv_t m_saved;
    };

private:
    explicit MpfrExtended(const ExtendedParts& parts) : m_parts(parts) { }
    static MpfrExtended fromInteger(std::int64_t value);
    friend struct MpfrAccess;

    ExtendedParts m_parts;
};
