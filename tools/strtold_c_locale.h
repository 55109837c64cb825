// The C library's strtold in the "C" locale, whatever locale the process is
// in: the reference reading of the tests and the benchmarks.
#pragma once

#include <cstdlib>

#ifdef _WIN32
// MinGW-w64's strtold is its own (gdtoa, correctly rounded) and reads the
// process's locale; the tests and benchmarks never set one, so that is "C".
inline long double StrtoldInCLocale(const char* text)
{
    return std::strtold(text, nullptr);
}
#else
#include <clocale>

inline long double StrtoldInCLocale(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtold_l(text, nullptr, cLocale);
}
#endif
