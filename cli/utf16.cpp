#include "cli/utf16.h"

#include "cli/utf8.h"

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

// The code point of the valid UTF-8 character of `length` bytes at `text`.
char32_t codePoint(std::string_view text, std::size_t length)
{
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

void appendUtf8(char32_t c, std::string& out)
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

} // namespace

void Utf16Decoder::decodeUnit(char32_t unit, std::string& utf8)
{
    if (m_highSurrogate != 0) {
        const char32_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (isLowSurrogate(unit)) {
            appendUtf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), utf8);
            return;
        }
        utf8 += kInvalid;
    }
    if (isHighSurrogate(unit))
        m_highSurrogate = unit;
    else if (isLowSurrogate(unit))
        utf8 += kInvalid;
    else
        appendUtf8(unit, utf8);
}

void Utf16Decoder::decode(std::string_view bytes, std::string& utf8)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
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
    m_highSurrogate = 0;
    m_pendingByte = -1;
}

void AppendUtf16(std::string_view text, bool bigEndian, std::string& out)
{
    while (!text.empty()) {
        std::size_t length = Utf8CharacterLength(text);
        // Text of this program is UTF-8; a stray byte is written as U+FFFD.
        const char32_t c = length == 0 ? 0xFFFD : codePoint(text, length);
        text.remove_prefix(length == 0 ? 1 : length);
        if (c < 0x10000) {
            appendUnit(c, bigEndian, out);
        } else {
            appendUnit(0xD800 + ((c - 0x10000) >> 10), bigEndian, out);
            appendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian, out);
        }
    }
}
