// What a console shows of an output written in pieces in one of the batch's
// encodings: its whole characters, as UTF-8, a character cut at the end of
// one piece waiting for the next.
#pragma once

#include "lots/encoding.h"
#include "lots/utf16.h"

#include <optional>
#include <string>
#include <string_view>

class ConsoleText
{
public:
    // The text of the whole characters that `bytes`, in `encoding`, complete
    // after the pieces before them. Bytes that are no character of the
    // encoding are shown as the bytes they are (as U+FFFD where they are not
    // UTF-8). A change of encoding starts afresh, showing what was left.
    std::string take(Encoding encoding, std::string_view bytes);

private:
    // The length of the prefix of m_pending that holds whole characters.
    std::size_t wholeCharacters() const;

    Encoding m_encoding = Encoding::Utf8;
    std::string m_pending; // a character cut short (UTF-8, GB18030)
    std::optional<Utf16Decoder> m_utf16; // for UTF-16, which keeps its own
};
