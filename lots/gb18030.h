// GB18030, as Chinese spreadsheets save CSV (a superset of GBK), read and
// written from tables made from glibc's iconv, so that the same bytes give the
// same text on every platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` in UTF-8, appended to `utf8`; false when it is not valid GB18030.
bool Gb18030ToUtf8(std::string_view text, std::string& utf8);

// Valid UTF-8 `text` in GB18030, appended to `out`; false when a character has
// no code (24 characters of the private use area lost theirs in GB18030-2022),
// which is written as U+FFFD.
bool AppendGb18030(std::string_view text, std::string& out);

// The length of the GB18030 code that starts `text`, by its first two bytes:
// 1 below 0x80, else 4 where the second byte is a digit, else 2; 0 when
// `text` is shorter than that (a code cut at the end of a piece). Says
// nothing of whether the code is valid.
std::size_t Gb18030CodeLength(std::string_view text);
