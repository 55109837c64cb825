// Extended precision: a 64-bit significand and the 15-bit exponent of the x87
// format, every operation rounding to nearest, ties to even.
//
// Every arithmetic step of the calculation goes through `Extended`, so that
// the same text gives the same bits on every processor: the native x87
// `long double` where the processor has it, GNU MPFR rounding the same way
// everywhere else (or wherever ZHONGBIAOFEI_EXTENDED_MPFR is defined).
#pragma once

#if defined(ZHONGBIAOFEI_EXTENDED_MPFR)
#include "fee/extended_mpfr.h"
using Extended = MpfrExtended;
#else
#include "fee/extended_native.h"
using Extended = NativeExtended;
#endif
