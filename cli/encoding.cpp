#include "cli/encoding.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

iconv_t openConverter(const char* to, const char* from)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    return converter;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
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

std::optional<Encoding> ParseEncoding(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    if (lower == "utf-8" || lower == "utf8")
        return Encoding::Utf8;
    if (lower == "gb18030" || lower == "gbk")
        return Encoding::Gb18030;
    return std::nullopt;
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
    if (isAscii(text)) {
        utf8 = text;
        return true;
    }
    return convert(m_toUtf8, text, utf8);
}

void Gb18030::appendFromUtf8(std::string_view text, std::string& out)
{
    const std::size_t start = out.size();
    if (isAscii(text) || !convert(m_fromUtf8, text, out)) {
        out.resize(start);
        out += text; // ASCII is the same bytes in both
    }
}
