// UTF-16 test texts as bytes, from the compiler's own UTF-16 literals.
#pragma once

#include <string>
#include <string_view>

inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}
