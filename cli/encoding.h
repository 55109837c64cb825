// The encodings of CSV files: UTF-8, and GB18030 as Chinese spreadsheets save
// them (a superset of GBK).
#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

enum class Encoding { Utf8, Gb18030 };

// utf-8 or gb18030, as --encoding takes them (letters in either case, UTF8
// and GBK too).
std::optional<Encoding> ParseEncoding(std::string_view name);

// Converts between GB18030 and UTF-8 with iconv. GB18030 maps every Unicode
// character, so text converted one way and back is the same bytes.
class Gb18030
{
public:
    Gb18030();
    ~Gb18030();
    Gb18030(const Gb18030&) = delete;
    Gb18030& operator=(const Gb18030&) = delete;

    // `text` in UTF-8 into `utf8`; false when it is not valid GB18030.
    bool toUtf8(std::string_view text, std::string& utf8);
    // UTF-8 `text` in GB18030, appended to `out`.
    void appendFromUtf8(std::string_view text, std::string& out);

private:
    iconv_t m_toUtf8;
    iconv_t m_fromUtf8;
};
