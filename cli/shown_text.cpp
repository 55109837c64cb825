#include "cli/shown_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The length of the UTF-8 sequence that its lead byte announces, with the
// range its second byte must lie in; 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead, unsigned char& low, unsigned char& high)
{
    low = 0x80;
    high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
        return 4;
    }
    return 0;
}

// The length of the valid UTF-8 character at the start of `text`, or 0.
std::size_t validCharacter(std::string_view text)
{
    unsigned char low, high;
    const int length = sequenceLength(static_cast<unsigned char>(text[0]), low, high);
    if (length == 0 || text.size() < std::size_t(length))
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[std::size_t(i)]);
        if (byte < low || byte > high)
            return 0;
        low = 0x80;
        high = 0xBF;
    }
    return std::size_t(length);
}

} // namespace

bool Utf8Checker::feed(std::string_view bytes)
{
    for (std::size_t i = 0; m_valid && i < bytes.size(); ++i) {
        // Runs of ASCII, eight bytes at a time.
        while (m_pending == 0 && i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if (word & 0x8080808080808080u)
                break;
            i += 8;
        }
        if (i == bytes.size())
            break;
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (m_pending > 0) {
            m_valid = byte >= m_low && byte <= m_high;
            m_low = 0x80;
            m_high = 0xBF;
            --m_pending;
        } else if (byte >= 0x80) {
            m_pending = sequenceLength(byte, m_low, m_high) - 1;
            m_valid = m_pending > 0;
        }
    }
    return m_valid;
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = validCharacter(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // C0 and DEL, and the C1 controls U+0080..U+009F (C2 80..C2 9F).
        const bool control = lead < 0x20 || lead == 0x7F ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (length == 0 || control) {
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < count; ++i) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x",
                              static_cast<unsigned char>(text[i]));
                shown += escaped;
            }
            text.remove_prefix(count);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}
