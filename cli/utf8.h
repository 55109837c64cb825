// The one UTF-8 checker of the command line.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the valid UTF-8 character at the start of `text` (1 for
// ASCII), or 0 when it is not one: a byte that cannot lead, a sequence cut
// short, an overlong form, a surrogate or a code point above U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text);

// The length of the longest character of `text` (1 when it is ASCII or
// empty), or 0 when `text` is not valid UTF-8.
std::size_t LongestUtf8Character(std::string_view text);

// Whether every byte of `text` is ASCII.
bool IsAscii(std::string_view text);
