// The GB18030 converter of the command line against glibc's iconv, which its
// tables were made from: every one-, two- and four-byte code read, and every
// Unicode character written, the same way.
#include "lots/gb18030.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

// Runs the same bytes through the converter and through iconv and counts the disagreements; a
// refusal counts as a result too, so both sides must refuse the same input. Reading compares
// converted() with an Iconv from GB18030 to UTF-8. Writing makes each character's UTF-8 from its
// UTF-32 with one Iconv, then compares AppendGb18030 with a second one. An Iconv owns its handle
// until it is destroyed, so it can't be copied.
class Iconv
{
public:
    Iconv(const char* to, const char* from) : m_handle(iconv_open(to, from)) { }
    ~Iconv() { iconv_close(m_handle); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool usable() const { return m_handle != iconv_t(-1); }
    // The whole of `text` converted, or nothing when iconv refuses it.
    std::optional<std::string> operator()(std::string_view text)
    {
        // One handle serves many calls: this puts it back in its initial state, so a text refused
        // earlier can't affect this one.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        // Room for the single characters and short codes tested here; a longer result would make
        // iconv fail and look like a refusal.
        char out[32];
        char* in = const_cast<char*>(text.data());
        char* to = out;
        std::size_t inLeft = text.size(), outLeft = sizeof out;
        if (iconv(m_handle, &in, &inLeft, &to, &outLeft) == std::size_t(-1) || inLeft != 0)
            return std::nullopt;
        return std::string(out, sizeof out - outLeft);
    }

private:
    iconv_t m_handle;
};

std::optional<std::string> converted(std::string_view text)
{
    std::string utf8;
    if (!Gb18030ToUtf8(text, utf8))
        return std::nullopt;
    return utf8;
}

std::string hex(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        char digits[4];
        // Two digits, a space and the terminator fill the four bytes exactly. Without the cast a
        // negative char would print as eight digits, FFFFFFB9 for B9.
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
        text += digits;
    }
    return text;
}

TEST(Gb18030, EveryCodeReadAsIconvReadsIt)
{
    Iconv toUtf8("UTF-8", "GB18030");
    ASSERT_TRUE(toUtf8.usable());
    std::size_t differences = 0;
    const auto check = [&](const std::string& code) {
        // Two empty optionals compare equal. Only the first ten differences are printed, but the
        // count goes on for the check at the end.
        if (converted(code) != toUtf8(code) && ++differences <= 10)
            ADD_FAILURE() << "GB18030 " << hex(code) << "read otherwise than iconv reads it";
    };
    for (int a = 0; a < 256; ++a) {
        check(std::string(1, char(a)));
        for (int b = 0; b < 256; ++b)
            check({char(a), char(b)});
    }
    // Every four-byte code, and its neighbours just outside the ranges.
    for (int a = 0x80; a <= 0xFF; ++a) {
        for (int b = 0x2F; b <= 0x3A; ++b) {
            for (int c = 0x80; c <= 0xFF; ++c) {
                for (int d = 0x2F; d <= 0x3A; ++d)
                    check({char(a), char(b), char(c), char(d)});
            }
        }
    }
    EXPECT_EQ(differences, 0u);
}

TEST(Gb18030, EveryCharacterWrittenAsIconvWritesIt)
{
    Iconv toUtf8("UTF-8", "UTF-32LE");
    Iconv toGb18030("GB18030", "UTF-8");
    ASSERT_TRUE(toUtf8.usable() && toGb18030.usable());
    std::size_t differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters: iconv refuses them, and the result dereferenced below
        // would be empty.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // Lowest byte first, as UTF-32LE has it: U+20087 becomes 87 00 02 00. The top byte is 0 up
        // to 0x10FFFF.
        const char units[4] = {char(c), char(c >> 8), char(c >> 16), 0};
        const std::string utf8 = *toUtf8({units, 4});
        std::string written;
        const bool complete = AppendGb18030(utf8, written);
        const std::optional<std::string> expected = toGb18030(utf8);
        // Where iconv has a code, the converter must report success and write the same bytes;
        // where it has none, the converter must report failure, and what it wrote is not compared.
        if ((expected ? !complete || written != *expected : complete) && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " written as " << hex(written);
    }
    EXPECT_EQ(differences, 0u);
}

TEST(Gb18030, Texts)
{
    std::string out;
    AppendGb18030("工程招标 abc 欧元 \xF0\xA0\x82\x87", out); // U+20087 has a two-byte code
    EXPECT_EQ(out, "\xB9\xA4\xB3\xCC\xD5\xD0\xB1\xEA abc \xC5\xB7\xD4\xAA \xFE\x51");
    EXPECT_EQ(converted(out), "工程招标 abc 欧元 \xF0\xA0\x82\x87");
    // Cut short, or a byte that no code starts with.
    for (const char* invalid : {"\xB9", "abc\x81\x30\x81", "\x80", "\xFF", "\x81\x20"})
        EXPECT_EQ(converted(invalid), std::nullopt) << hex(invalid);
}

} // namespace
