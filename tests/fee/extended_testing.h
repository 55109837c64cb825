// Writing and printing extended values in the fee tests, the same on every backend.
#pragma once

#include "fee/extended.h"

#include <cstdint>
#include <iomanip>
#include <ostream>

// significand * 2^exponent, exactly; the form in which the expectations are written.
inline Extended X(std::uint64_t significand, int exponent)
{
    return Extended::fromBinary(significand, exponent);
}

// The largest finite value and the smallest subnormal of the x87 format.
inline const Extended kExtendedMax = X(0xFFFFFFFFFFFFFFFF, 16320);
inline const Extended kExtendedTrueMin = X(0x8000000000000000, -16508);

inline void PrintTo(const Extended& value, std::ostream* out)
{
    const ExtendedParts parts = value.parts();
    switch (parts.kind) {
    case ExtendedParts::Kind::NaN:
        *out << "NaN";
        return;
    case ExtendedParts::Kind::Infinity:
        *out << (parts.negative ? "-inf" : "inf");
        return;
    case ExtendedParts::Kind::Zero:
        *out << (parts.negative ? "-0" : "0");
        return;
    case ExtendedParts::Kind::Finite:
        *out << (parts.negative ? "-" : "") << "X(0x" << std::hex << std::uppercase << std::setw(16)
             << std::setfill('0') << parts.significand << std::dec << ", " << parts.exponent << ")";
        return;
    }
}
