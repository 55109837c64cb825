/*
 * Refills one buffer from the source and serves lookahead from it. peekAt and skipPrefix call
 * readMore until enough bytes are there, and only a matching prefix moves m_position. After
 * decodeUtf16, the buffer holds UTF-8 and later blocks pass through the decoder before they are
 * appended.
 */
#include "lots/input.h"

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

} // namespace

bool Input::readMore()
{
    // Drop what was taken, so that the buffer holds about one block.
    if (m_position == m_data.size()) {
        m_data.clear();
        m_position = 0;
    } else if (m_position >= kBlockSize) {
        // Only m_position is adjusted with the erase, so bytes that were peeked at but not taken
        // stay, at the same offsets from it.
        m_data.erase(0, m_position);
        m_position = 0;
    }
    if (!m_block)
        m_block.reset(new char[kBlockSize]); // left as it is: read() fills it
    const std::size_t start = m_data.size();
    // One read may add no text: a single byte of a UTF-16 unit only waits in the decoder, so
    // reading goes on until something is appended or the source ends.
    while (!m_ended && m_data.size() == start) {
        if (m_beforeReading)
            m_beforeReading();
        const std::size_t count = m_source.read(m_block.get(), kBlockSize);
        m_ended = count == 0;
        if (m_utf16 && m_ended)
            m_utf16->finish(m_data);
        else if (m_utf16)
            m_utf16->decode({m_block.get(), count}, m_data);
        else
            m_data.append(m_block.get(), count);
    }
    return m_data.size() > start;
}

int Input::peekAt(std::size_t offset)
{
    while (m_data.size() - m_position <= offset) {
        if (!readMore())
            return -1;
    }
    return static_cast<unsigned char>(m_data[m_position + offset]);
}

bool Input::skipPrefix(std::string_view prefix)
{
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Bytes are compared as unsigned, so 0xEF matches peekAt's 239 and the end, -1, matches
        // none.
        if (peekAt(i) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    m_position += prefix.size();
    return true;
}

void Input::decodeUtf16(bool bigEndian)
{
    m_utf16.emplace(bigEndian);
    // A copy, because the decoder appends to m_data, which is cleared first.
    const std::string raw = m_data.substr(m_position);
    m_data.clear();
    m_position = 0;
    m_utf16->decode(raw, m_data);
    // readMore reads no more once the source has ended, so the decoder must be finished here.
    if (m_ended)
        m_utf16->finish(m_data);
}
