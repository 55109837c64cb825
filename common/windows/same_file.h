// Whether two paths name one file, as both Windows programs ask it before
// an answer is written over the sheet it answers.
#pragma once

#include <string>

// Whether `a` and `b` name the same file (both exist and are one: the same
// volume and file index, whatever the paths' spelling).
bool SameFile(const std::wstring& a, const std::wstring& b);
