// The one UTF-8 checker of the command line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 character at the start of `text` (1 for
// ASCII), or 0 when it is not one: a byte that cannot lead, a sequence cut
// short, an overlong form, a surrogate or a code point above U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text);

// The length of the longest character of `text` (1 when it is ASCII or
// empty), or 0 when `text` is not valid UTF-8.
std::size_t LongestUtf8Character(std::string_view text);

// The code point of the valid UTF-8 character of `length` bytes that starts
// `text`.
char32_t Utf8CodePoint(std::string_view text, std::size_t length);

// The UTF-8 of the code point `c`, appended to `out`.
void AppendUtf8(char32_t c, std::string& out);

// Whether every byte of `text` is ASCII.
bool IsAscii(std::string_view text);
