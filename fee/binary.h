// Extended-precision values and their rounding in integers, for the
// conversions that work without floating point.
#pragma once

#include <cstdint>

namespace fee_detail {

__extension__ typedef unsigned __int128 u128; // a GCC and Clang extension

// significand * 2^exponent, the significand's top bit set: an extended value
// as the generated tables of powers hold it.
struct Binary
{
    std::uint64_t significand;
    int exponent;
};

// value / 2^shift rounded to an integer, ties to even, for 0 < shift < 128.
inline u128 shiftRightTiesToEven(u128 value, int shift)
{
    const u128 kept = value >> shift;
    const u128 tail = value - (kept << shift);
    const u128 half = u128(1) << (shift - 1);
    return kept + (tail > half || (tail == half && (kept & 1)) ? 1 : 0);
}

} // namespace fee_detail
