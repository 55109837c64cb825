// The GB18030 tables that tools/gen_gb18030_tables.py makes from glibc's iconv.
#pragma once

#include <cstddef>
#include <cstdint>

// The code points of the two-byte codes: lead bytes 0x81..0xFE, each with the
// trail bytes 0x40..0x7E and 0x80..0xFE, in order.
inline constexpr std::size_t kGb18030TwoByteCount = 126 * 190;
extern const char32_t kGb18030TwoByte[kGb18030TwoByteCount];

// Four-byte codes of the BMP that stand for consecutive code points, by the
// index of a code counted from 81 30 81 30.
struct Gb18030Run
{
    std::uint32_t index;
    char32_t codePoint;
    std::uint32_t length;
};
inline constexpr std::size_t kGb18030FourByteRunCount = 210;
extern const Gb18030Run kGb18030FourByteRuns[kGb18030FourByteRunCount];
