/*
 * Converts text between GB18030 and UTF-8, one character at a time, and measures the code at the
 * start of a text. Decoding computes an index from a code's bytes and looks it up in the generated
 * order of the tables, or adds it to U+10000 for the supplementary planes. Encoding goes the other
 * way through a reverse table that codes() builds on its first call. Both directions append to
 * their output.
 */
#include "lots/gb18030.h"

#include "lots/gb18030_tables.h"
#include "lots/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kFourByteBmpCount = 39420; // 81 30 81 30 .. 84 31 A4 39
constexpr std::uint32_t kSupplementaryIndex = 189000; // 90 30 81 30 is U+10000

bool isTrail(unsigned char byte)
{
    // These are 190 values, 63 below 0x7F and 127 above, hence the 190 in the index arithmetic.
    // They share none with the digits, so the second byte alone tells a two-byte code from a
    // four-byte one.
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
bool isDigit(unsigned char byte)
{
    return byte >= 0x30 && byte <= 0x39;
}
bool isLead(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// The code point of a four-byte code by its index, or 0 when there is none.
char32_t fourByteCodePoint(std::uint32_t index)
{
    if (index >= kSupplementaryIndex && index - kSupplementaryIndex <= 0x10FFFF - 0x10000)
        return 0x10000 + (index - kSupplementaryIndex);
    // Indexes between the BMP's codes and 189000, and those past U+10FFFF, stand for no character.
    if (index >= kFourByteBmpCount)
        return 0;
    // Finds the first run that starts after the index; the one before it is the only run that can
    // hold it. The runs must be sorted by index.
    const auto* run =
        std::upper_bound(std::begin(kGb18030FourByteRuns), std::end(kGb18030FourByteRuns), index,
                         [](std::uint32_t i, const Gb18030Run& r) { return i < r.index; });
    if (run == std::begin(kGb18030FourByteRuns))
        return 0;
    --run;
    return index - run->index < run->length ? run->codePoint + (index - run->index) : 0;
}

// The code of every code point that has one other than by arithmetic: a
// two-byte code as its two bytes (0x8140 and up), a four-byte code of the BMP
// as 0x80000000 plus its index. Made once, from the tables.
struct Codes
{
    // 0 marks a code point without a code; no real entry is 0, as two-byte codes start at 0x8140
    // and four-byte ones have the top bit set.
    std::vector<std::uint32_t> bmp = std::vector<std::uint32_t>(0x10000);
    std::vector<std::pair<char32_t, std::uint16_t>> aboveBmp; // two-byte codes
};

const Codes& codes()
{
    static const Codes made = [] {
        Codes codes;
        for (std::uint32_t i = 0; i < kGb18030TwoByteCount; ++i) {
            // Steps over 0x7F: remainder 62 gives 0x7E and 63 gives 0x80.
            const unsigned trail = i % 190 + (i % 190 < 0x3F ? 0x40 : 0x41);
            const auto code = std::uint16_t((0x81 + i / 190) << 8 | trail);
            const char32_t c = kGb18030TwoByte[i];
            if (c > 0xFFFF)
                codes.aboveBmp.emplace_back(c, code);
            else
                codes.bmp[c] = code;
        }
        for (const Gb18030Run& run : kGb18030FourByteRuns) {
            for (std::uint32_t k = 0; k < run.length; ++k)
                codes.bmp[run.codePoint + k] = 0x80000000u | (run.index + k);
        }
        return codes;
    }();
    return made;
}

void appendFourByte(std::uint32_t index, std::string& out)
{
    // The place values are 12600, 1260, 10 and 1. Index 39419 splits into 3, 1, 35 and 9, which is
    // 84 31 A4 39.
    const std::array<char, 4> bytes {char(0x81 + index / 12600), char(0x30 + index / 1260 % 10),
                                     char(0x81 + index / 10 % 126), char(0x30 + index % 10)};
    out.append(bytes.data(), bytes.size());
}

} // namespace

bool Gb18030ToUtf8(std::string_view text, std::string& utf8)
{
    // Past the end this gives 0, which is no lead, trail or digit, so a code cut short falls
    // through to the final false.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i])
                               : static_cast<unsigned char>(0);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i), second = byte(i + 1);
        if (lead < 0x80) {
            utf8 += char(lead);
            i += 1;
        } else if (isLead(lead) && isTrail(second)) {
            // The inverse of the trail arithmetic in codes(): 81 80 gives 0x80 - 0x41 = 63.
            AppendUtf8(
                kGb18030TwoByte[(lead - 0x81) * 190 + second - (second < 0x7F ? 0x40 : 0x41)],
                utf8);
            i += 2;
        } else if (isLead(lead) && isDigit(second) && isLead(byte(i + 2)) && isDigit(byte(i + 3))) {
            const std::uint32_t index =
                ((std::uint32_t(lead - 0x81) * 10 + (second - 0x30)) * 126 + (byte(i + 2) - 0x81)) *
                    10 +
                (byte(i + 3) - 0x30);
            const char32_t c = fourByteCodePoint(index);
            // 0 cannot be mistaken for U+0000, which is the single byte 00 and never gets here.
            // What was converted before the failure stays in `utf8`.
            if (c == 0)
                return false;
            AppendUtf8(c, utf8);
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

bool AppendGb18030(std::string_view text, std::string& out)
{
    const Codes& known = codes();
    bool complete = true;
    while (!text.empty()) {
        // At least one byte is taken, so the loop ends even where the length comes back as 0.
        const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(text), 1);
        const char32_t c = Utf8CodePoint(text, length);
        text.remove_prefix(length);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        std::uint32_t code = 0;
        if (c <= 0xFFFF) {
            code = known.bmp[c];
            // The character is replaced by U+FFFD and the rest still converted; only the result
            // tells of it.
            if (code == 0) {
                complete = false;
                code = known.bmp[0xFFFD];
            }
        } else {
            const auto twoByte = std::find_if(known.aboveBmp.begin(), known.aboveBmp.end(),
                                              [&](const auto& entry) { return entry.first == c; });
            // A supplementary character outside the two-byte table is coded by arithmetic: U+10000
            // is index 189000, or 90 30 81 30.
            code = twoByte != known.aboveBmp.end()
                ? twoByte->second
                : 0x80000000u | (kSupplementaryIndex + (c - 0x10000));
        }
        if (code & 0x80000000u) {
            appendFourByte(code & 0x7FFFFFFF, out);
        } else {
            out += char(code >> 8);
            out += char(code & 0xFF);
        }
    }
    return complete;
}

// 0 means that more bytes are needed. Only the first two bytes are looked at, so a length does not
// mean that the code is valid: 81 30 alone gives 0, and any two bytes after it make 4.
std::size_t Gb18030CodeLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (!isLead(lead))
        return 1;
    if (text.size() < 2)
        return 0;
    const std::size_t length = isDigit(static_cast<unsigned char>(text[1])) ? 4 : 2;
    return text.size() >= length ? length : 0;
}
