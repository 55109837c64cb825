/*
 * Checks, measures, decodes and encodes UTF-8. Utf8CharacterLength is the one place where validity
 * is decided: the scan for the longest character relies on it, and Utf8CodePoint expects the
 * length it returned.
 */
#include "lots/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Gives 0 for empty text, an invalid sequence and a character cut off at the end alike, so a
// caller cannot tell these apart.
std::size_t Utf8CharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < low || byte > high)
            return 0;
        // Only the second byte has a narrowed range; later ones may be any continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// Gives 0 as soon as a character is invalid, and 1 for ASCII or empty text.
std::size_t LongestUtf8Character(std::string_view text)
{
    std::size_t longest = 1;
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII, eight bytes at a time, then a byte at a time.
        std::uint64_t word;
        // The mask tests the top bit of all eight bytes at once. memcpy is used because the
        // position may not be aligned for a 64-bit read.
        if (i + 8 <= text.size() &&
            (std::memcpy(&word, text.data() + i, 8), !(word & 0x8080808080808080u))) {
            i += 8;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(text.substr(i));
        if (length == 0)
            return 0;
        longest = std::max(longest, length);
        i += length;
    }
    return longest;
}

bool IsAscii(std::string_view text)
{
    // Eight bytes at a time, then the rest.
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u)
            return false;
    }
    return std::none_of(text.begin() + i, text.end(), [](char c) { return c & 0x80; });
}

// The length must be 1 to 4, from Utf8CharacterLength, as nothing is checked here. E4 B8 AD with
// length 3 gives 4, then 0x138, then 0x4E2D.
char32_t Utf8CodePoint(std::string_view text, std::size_t length)
{
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

// Expects a code point up to U+10FFFF that is no surrogate; neither is checked. U+4E2D becomes E4
// B8 AD.
void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
