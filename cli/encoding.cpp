#include "cli/encoding.h"

#include "cli/utf16.h"
#include "cli/utf8.h"

#include <algorithm>
#include <cerrno>
#include <locale>
#include <stdexcept>

namespace {

iconv_t openConverter(const char* to, const char* from)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    return converter;
}

// Converts the whole of `text`, appending to `out`; false on an invalid or
// unfinished sequence.
bool convert(iconv_t converter, std::string_view text, std::string& out)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr); // the initial state
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        const std::size_t start = out.size();
        out.resize(start + inLeft * 2 + 8);
        char* to = out.data() + start;
        std::size_t toLeft = out.size() - start;
        const std::size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
        out.resize(out.size() - toLeft);
        if (result == std::size_t(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

} // namespace

const EncodingInfo& InfoOf(Encoding encoding)
{
    return *std::find_if(std::begin(kEncodings), std::end(kEncodings),
                         [&](const EncodingInfo& info) { return info.encoding == encoding; });
}

std::optional<Encoding> ParseEncoding(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = std::tolower(c, std::locale::classic());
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
        if (i > 0)
            text += i + 1 == std::size(kEncodings) ? " or " : ", ";
        text += kEncodings[i].option;
    }
    return text;
}

Gb18030::Gb18030()
    : m_toUtf8(openConverter("UTF-8", "GB18030")), m_fromUtf8(openConverter("GB18030", "UTF-8"))
{ }

Gb18030::~Gb18030()
{
    iconv_close(m_toUtf8);
    iconv_close(m_fromUtf8);
}

bool Gb18030::toUtf8(std::string_view text, std::string& utf8)
{
    utf8.clear();
    if (IsAscii(text)) {
        utf8 = text;
        return true;
    }
    return convert(m_toUtf8, text, utf8);
}

void Gb18030::appendFromUtf8(std::string_view text, std::string& out)
{
    const std::size_t start = out.size();
    if (IsAscii(text) || !convert(m_fromUtf8, text, out)) {
        out.resize(start);
        out += text; // ASCII is the same bytes in both
    }
}

TextCodec::TextCodec(Encoding encoding)
    : m_encoding(encoding),
      m_gb18030(encoding == Encoding::Gb18030 ? std::make_unique<Gb18030>() : nullptr)
{ }

bool TextCodec::toUtf8(std::string_view text, std::string& utf8)
{
    if (m_gb18030)
        return m_gb18030->toUtf8(text, utf8);
    utf8 = text;
    return LongestUtf8Character(text) > 0;
}

void TextCodec::appendFromUtf8(std::string_view text, std::string& out)
{
    if (m_gb18030)
        m_gb18030->appendFromUtf8(text, out);
    else if (m_encoding == Encoding::Utf8)
        out += text;
    else
        AppendUtf16(text, m_encoding == Encoding::Utf16Be, out);
}
