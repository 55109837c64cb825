/*
 * Copies valid characters and escapes control characters and invalid bytes, walking the text by
 * Utf8CharacterLength.
 */
#include "lots/shown_text.h"

#include "lots/utf8.h"

#include <cstdio>

std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // C0 and DEL, and the C1 controls U+0080..U+009F (C2 80..C2 9F).
        const bool control = lead < 0x20 || lead == 0x7F ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (length == 0 || control) {
            // An invalid byte is escaped alone, and decoding is tried again at the next one, so
            // the valid text after it survives. A C1 control has both bytes escaped: C2 85 becomes
            // \xc2\x85.
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < count; ++i) {
                // Backslash, x, two digits and the ending NUL.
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
