/*
 * Converts between UTF-16 bytes and UTF-8. Decoding joins bytes into units and units into
 * characters, keeping a half-read unit or pair in the decoder between calls; finish must follow
 * the last piece to report what is left.
 */
#include "lots/utf16.h"

#include "lots/utf8.h"

namespace {

constexpr char kInvalid = '\xFF';

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUnit(char32_t unit, bool bigEndian, std::string& out)
{
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

} // namespace

void Utf16Decoder::decodeUnit(char32_t unit, std::string& utf8)
{
    if (m_highSurrogate != 0) {
        const char32_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (isLowSurrogate(unit)) {
            // D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), utf8);
            return;
        }
        // Only the high surrogate is invalid; the unit after it is still decoded below, and may
        // itself start a pair.
        utf8 += kInvalid;
    }
    if (isHighSurrogate(unit))
        m_highSurrogate = unit;
    else if (isLowSurrogate(unit))
        utf8 += kInvalid;
    else
        AppendUtf8(unit, utf8);
}

void Utf16Decoder::decode(std::string_view bytes, std::string& utf8)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // None pending is -1, not 0, because 0 is a common byte in UTF-16.
        if (m_pendingByte < 0) {
            m_pendingByte = byte;
            continue;
        }
        const auto first = char32_t(m_pendingByte);
        m_pendingByte = -1;
        decodeUnit(m_bigEndian ? first << 8 | byte : char32_t(byte) << 8 | first, utf8);
    }
}

void Utf16Decoder::finish(std::string& utf8)
{
    if (m_highSurrogate != 0)
        utf8 += kInvalid;
    if (m_pendingByte >= 0)
        utf8 += kInvalid;
    // Cleared so that a second finish appends nothing.
    m_highSurrogate = 0;
    m_pendingByte = -1;
}

// Writes no byte-order mark; a caller that wants one must add it.
void AppendUtf16(std::string_view text, bool bigEndian, std::string& out)
{
    while (!text.empty()) {
        std::size_t length = Utf8CharacterLength(text);
        // Text of this program is UTF-8; a stray byte is written as U+FFFD.
        const char32_t c = length == 0 ? 0xFFFD : Utf8CodePoint(text, length);
        text.remove_prefix(length == 0 ? 1 : length);
        if (c < 0x10000) {
            appendUnit(c, bigEndian, out);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits 0x3D give D83D, the
            // lower ten, 0x200, give DE00.
            appendUnit(0xD800 + ((c - 0x10000) >> 10), bigEndian, out);
            appendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian, out);
        }
    }
}
