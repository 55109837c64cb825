// Extended precision: a 64-bit significand, rounding to nearest, ties to even.
#pragma once

#include <cfloat>

// For now the native x87 `long double` of x86-64. Every arithmetic step of the
// calculation goes through this type, so that another backend can take its place.
using Extended = long double;

// Doubles are computed and kept as doubles (SSE2), never in a wider register,
// so a store to a double rounds exactly once.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not carry excess precision");

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Extended needs the x87 80-bit long double (64-bit significand, 15-bit exponent)");
