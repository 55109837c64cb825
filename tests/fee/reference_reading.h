// A correctly rounded reading of a decimal text into extended precision, from
// an independent library: the C library's strtold in the "C" locale where
// long double is the x87 format (glibc's, or MinGW-w64's gdtoa), GNU MPFR
// elsewhere.
#pragma once

#include "tests/fee/extended_testing.h"

#include <cfloat>
#include <string>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#include "tools/strtold_c_locale.h"

#include <cmath>

inline Extended CorrectlyRounded(const std::string& text)
{
    const long double value = StrtoldInCLocale(text.c_str());
    if (value == 0)
        return std::signbit(value) ? -Extended(0) : Extended(0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const Extended magnitude =
        X(static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
    return value < 0 ? -magnitude : magnitude;
}
#else
#include <mpfr.h>

// Only for texts whose value lies well inside the range of the format.
inline Extended CorrectlyRounded(const std::string& text)
{
    MPFR_DECL_INIT(x, 64);
    mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    if (mpfr_zero_p(x))
        return mpfr_signbit(x) ? -Extended(0) : Extended(0);
    const mpfr_exp_t exponent = mpfr_get_exp(x);
    mpfr_mul_2si(x, x, 64 - exponent, MPFR_RNDN);
    const bool negative = mpfr_signbit(x);
    mpfr_abs(x, x, MPFR_RNDN);
    const Extended magnitude = X(mpfr_get_ui(x, MPFR_RNDN), int(exponent - 64));
    return negative ? -magnitude : magnitude;
}
#endif
