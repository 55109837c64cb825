/*
 * Looks up encodings in kEncodings, by value or by name, and converts record text to and from
 * UTF-8. On the way in TextCodec converts only GB18030 and checks the rest as UTF-8; on the way
 * out it writes UTF-16 as well.
 */
#include "lots/encoding.h"

#include "lots/choices.h"
#include "lots/gb18030.h"
#include "lots/messages.h"
#include "lots/utf16.h"
#include "lots/utf8.h"

#include <algorithm>

const EncodingInfo& InfoOf(Encoding encoding)
{
    // The result is dereferenced without a test for the end, so each Encoding must have its row in
    // kEncodings.
    return *std::find_if(std::begin(kEncodings), std::end(kEncodings),
                         [&](const EncodingInfo& info) { return info.encoding == encoding; });
}

std::optional<Encoding> ParseEncoding(std::string_view name)
{
    const std::string lower = AsciiLowercase(name);
    for (const EncodingInfo& info : kEncodings) {
        if (lower == info.option || lower == info.alias)
            return info.encoding;
    }
    return std::nullopt;
}

std::string EncodingOptions()
{
    std::string text;
    for (std::size_t i = 0; i < std::size(kEncodings); ++i) {
        // Four names take two commas, then the "or" before the last.
        if (i > 0)
            text += Say(i + 1 == std::size(kEncodings) ? SheetMessage::ListOr
                                                       : SheetMessage::ListComma);
        text += kEncodings[i].option;
    }
    return text;
}

bool TextCodec::toUtf8(std::string_view text, std::string& utf8)
{
    if (m_encoding == Encoding::Gb18030) {
        // Gb18030ToUtf8 appends, so what an earlier record left must go first.
        utf8.clear();
        return Gb18030ToUtf8(text, utf8);
    }
    utf8 = text;
    return LongestUtf8Character(text) > 0;
}

void TextCodec::appendFromUtf8(std::string_view text, std::string& out)
{
    if (m_encoding == Encoding::Gb18030)
        AppendGb18030(text, out);
    else if (m_encoding == Encoding::Utf8)
        out += text;
    else
        AppendUtf16(text, m_encoding == Encoding::Utf16Be, out);
}
