# The fee arithmetic needs the x87 80-bit long double; stop early, with a clear
# message, on a target whose long double is another format.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384);
int main() { return 0; }
]=] ZHONGBIAOFEI_HAS_X87_LONG_DOUBLE)
if(NOT ZHONGBIAOFEI_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR
    "The fee library computes in extended precision with a 64-bit significand and needs "
    "the x87 80-bit long double (x86-64 or i386). This target's long double is another format.")
endif()

# Every operation rounds as written: no contraction into fused multiply-adds
# and no fast-math anywhere; inside the fee code also no folding or moving of
# arithmetic that assumes the rounding mode or ignores the status flags.
# (Excess precision: see fee/extended.h.)
set(ZHONGBIAOFEI_FP_FLAGS -ffp-contract=off -fno-fast-math)
set(ZHONGBIAOFEI_FEE_FP_FLAGS -frounding-math)
