// UTF-8 as the command line checks it and shows the user's bytes.
#pragma once

#include <string>
#include <string_view>

// Checks that bytes fed in pieces are valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); a character may be split between pieces.
class Utf8Checker
{
public:
    // Checks the next piece; false once anything so far is invalid.
    bool feed(std::string_view bytes);
    bool valid() const { return m_valid; }
    // Whether no character is left unfinished.
    bool complete() const { return m_pending == 0; }

private:
    bool m_valid = true;
    int m_pending = 0; // continuation bytes still due
    unsigned char m_low = 0x80, m_high = 0xBF; // the range of the next continuation byte
};

// `text` as a message may show it on a terminal: printable characters
// (Chinese included) as they are, control characters and bytes that are not
// valid UTF-8 as \xHH.
std::string ShownText(std::string_view text);
