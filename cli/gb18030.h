// GB18030, as Chinese spreadsheets save CSV (a superset of GBK), read and
// written from tables made from glibc's iconv, so that the same bytes give the
// same text on every platform.
#pragma once

#include <string>
#include <string_view>

// `text` in UTF-8, appended to `utf8`; false when it is not valid GB18030.
bool Gb18030ToUtf8(std::string_view text, std::string& utf8);

// Valid UTF-8 `text` in GB18030, appended to `out`; false when a character has
// no code (24 characters of the private use area lost theirs in GB18030-2022),
// which is written as U+FFFD.
bool AppendGb18030(std::string_view text, std::string& out);
