// What a console shows of the batch's output written in pieces: each piece's
// whole characters, in every encoding, whatever the cuts.
#include "cli/console_text.h"

#include "lots/gb18030.h"
#include "lots/utf16.h"
#include "lots/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kText = "中标价,fee\n500,5.9\n𠀀：合计\n"; // a character beyond the BMP too

std::string inEncoding(Encoding encoding)
{
    std::string bytes;
    switch (encoding) {
    case Encoding::Utf8:
        return kText;
    case Encoding::Gb18030:
        AppendGb18030(kText, bytes);
        return bytes;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        AppendUtf16(kText, encoding == Encoding::Utf16Be, bytes);
        return bytes;
    }
    return bytes;
}

// Every cut of the bytes into two pieces and into pieces of one byte shows
// the text whole, and no piece shows part of a character.
TEST(ConsoleText, WholeCharactersWhateverTheCuts)
{
    for (const Encoding encoding :
         {Encoding::Utf8, Encoding::Gb18030, Encoding::Utf16Le, Encoding::Utf16Be}) {
        const std::string bytes = inEncoding(encoding);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            ConsoleText shown;
            const std::string first = shown.take(encoding, bytes.substr(0, cut));
            const std::string second = shown.take(encoding, bytes.substr(cut));
            EXPECT_EQ(first + second, kText) << InfoOf(encoding).name << ", cut at " << cut;
            // A prefix of the text that ends with a whole character.
            EXPECT_EQ(first, kText.substr(0, first.size())) << InfoOf(encoding).name;
            EXPECT_GT(LongestUtf8Character(first), 0u) << InfoOf(encoding).name << ", " << cut;
        }
        ConsoleText shown;
        std::string text;
        for (const char byte : bytes)
            text += shown.take(encoding, std::string(1, byte));
        EXPECT_EQ(text, kText) << InfoOf(encoding).name << ", a byte at a time";
    }
}

// Bytes that are no GB18030 are shown as they are; a change of encoding shows
// what the old one left unfinished and starts afresh.
TEST(ConsoleText, BadBytesAndAChangeOfEncoding)
{
    ConsoleText shown;
    EXPECT_EQ(shown.take(Encoding::Gb18030, "a\x81\x7F"), "a\x81\x7F");
    EXPECT_EQ(shown.take(Encoding::Utf8, "\xE4\xB8"), "");
    EXPECT_EQ(shown.take(Encoding::Utf16Le, std::string("A\0", 2)),
              "\xE4\xB8"
              "A");
    EXPECT_EQ(shown.take(Encoding::Utf8, "\xE4\xB8\xAD"), "中");
}

} // namespace
