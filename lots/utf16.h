// UTF-16, as spreadsheets save "Unicode text": read into UTF-8 as it comes,
// and written back from UTF-8.
#pragma once

#include <string>
#include <string_view>

// Decodes UTF-16 bytes fed in pieces; a code unit or a surrogate pair may be
// split between pieces. What is not UTF-16 (a lone surrogate, an odd byte at
// the end) becomes the byte 0xFF, which no UTF-8 text holds, so that the
// record it is in is found invalid.
class Utf16Decoder
{
public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) { }

    // Appends the UTF-8 of the next piece to `utf8`.
    void decode(std::string_view bytes, std::string& utf8);
    // Ends the input, appending what was left unfinished.
    void finish(std::string& utf8);

private:
    void decodeUnit(char32_t unit, std::string& utf8);

    bool m_bigEndian;
    int m_pendingByte = -1; // the first byte of a code unit, when only it has come
    char32_t m_highSurrogate = 0; // the first half of a pair, when only it has come
};

// UTF-8 `text` in UTF-16, appended to `out`.
void AppendUtf16(std::string_view text, bool bigEndian, std::string& out);
