// The value of an extended-precision number, taken apart the same way on
// every backend.
#pragma once

#include <cstdint>

struct ExtendedParts
{
    enum class Kind : std::uint8_t { Zero, Finite, Infinity, NaN };

    Kind kind = Kind::Zero;
    bool negative = false;
    // For Finite: the value is significand * 2^exponent with the significand's
    // top bit set (subnormals are normalised too).
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;

    friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};
