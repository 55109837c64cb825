#include "cli/console_text.h"

#include "lots/gb18030.h"
#include "lots/utf8.h"

std::string ConsoleText::take(Encoding encoding, std::string_view bytes)
{
    std::string text;
    if (encoding != m_encoding) {
        if (m_utf16)
            m_utf16->finish(text);
        text += m_pending;
        m_pending.clear();
        m_utf16.reset();
        m_encoding = encoding;
    }
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be) {
        if (!m_utf16)
            m_utf16.emplace(encoding == Encoding::Utf16Be);
        m_utf16->decode(bytes, text);
        return text;
    }
    m_pending.append(bytes);
    const std::size_t whole = wholeCharacters();
    const std::string_view ready = std::string_view(m_pending).substr(0, whole);
    std::string decoded;
    if (encoding == Encoding::Gb18030 && Gb18030ToUtf8(ready, decoded))
        text += decoded;
    else
        text.append(ready); // UTF-8, or GB18030 shown as the bytes it is
    m_pending.erase(0, whole);
    return text;
}

std::size_t ConsoleText::wholeCharacters() const
{
    const std::string_view bytes = m_pending;
    std::size_t whole = 0;
    while (whole < bytes.size()) {
        const std::string_view rest = bytes.substr(whole);
        if (m_encoding == Encoding::Gb18030) {
            const std::size_t length = Gb18030CodeLength(rest);
            if (length == 0)
                break;
            whole += length;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(rest);
        // Perhaps the start of a character still to come.
        if (length == 0 && rest.size() < 4 && static_cast<unsigned char>(rest[0]) >= 0xC2)
            break;
        whole += length == 0 ? 1 : length;
    }
    return whole;
}
