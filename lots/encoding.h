// The encodings of CSV files: UTF-8, GB18030 as Chinese spreadsheets save
// them (a superset of GBK), and UTF-16 as they save "Unicode text".
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Encoding { Utf8, Gb18030, Utf16Le, Utf16Be };

struct EncodingInfo
{
    Encoding encoding;
    std::string_view option; // as --encoding takes it
    std::string_view alias; // another name --encoding takes
    std::string_view name; // as messages name it
    std::string_view mark; // the byte-order mark
};

inline constexpr EncodingInfo kEncodings[] = {
    {Encoding::Utf8, "utf-8", "utf8", "UTF-8", "\xEF\xBB\xBF"},
    {Encoding::Gb18030, "gb18030", "gbk", "GB18030", "\x84\x31\x95\x33"},
    {Encoding::Utf16Le, "utf-16le", "utf16le", "UTF-16LE", "\xFF\xFE"},
    {Encoding::Utf16Be, "utf-16be", "utf16be", "UTF-16BE", "\xFE\xFF"},
};

const EncodingInfo& InfoOf(Encoding encoding);

// The encoding that --encoding `name` means, in letters of either case.
std::optional<Encoding> ParseEncoding(std::string_view name);

// "utf-8, gb18030, utf-16le or utf-16be": the names --encoding takes, in
// the language of the messages.
std::string EncodingOptions();

// The text of a record in one encoding to UTF-8 and back. UTF-16 comes to
// it already in UTF-8 (Input decodes it, since its code units hide the bytes
// of comma, quote and line break that the CSV reader looks for); its text is
// checked as UTF-8 here.
class TextCodec
{
public:
    explicit TextCodec(Encoding encoding) : m_encoding(encoding) { }

    // `text` of the input in UTF-8 into `utf8`; false when it is not valid in
    // the encoding.
    bool toUtf8(std::string_view text, std::string& utf8);
    // UTF-8 `text` in the encoding, appended to `out`.
    void appendFromUtf8(std::string_view text, std::string& out);
    // Whether the text is UTF-8 both ways, so that nothing need be converted.
    bool isUtf8() const { return m_encoding == Encoding::Utf8; }

private:
    Encoding m_encoding;
};
