# Extended precision (64-bit significand, x87 exponent range): the native x87
# long double where the target has it, GNU MPFR rounding the same way elsewhere.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384);
int main() { return 0; }
]=] ZHONGBIAOFEI_HAS_X87_LONG_DOUBLE)

set(ZHONGBIAOFEI_EXTENDED_BACKEND "AUTO" CACHE STRING
    "Extended precision backend: AUTO (native where the target has the x87 format), NATIVE or MPFR")
set_property(CACHE ZHONGBIAOFEI_EXTENDED_BACKEND PROPERTY STRINGS AUTO NATIVE MPFR)

if(ZHONGBIAOFEI_EXTENDED_BACKEND STREQUAL "AUTO")
  if(ZHONGBIAOFEI_HAS_X87_LONG_DOUBLE)
    set(ZHONGBIAOFEI_EXTENDED "NATIVE")
  else()
    set(ZHONGBIAOFEI_EXTENDED "MPFR")
  endif()
else()
  set(ZHONGBIAOFEI_EXTENDED "${ZHONGBIAOFEI_EXTENDED_BACKEND}")
endif()
if(ZHONGBIAOFEI_EXTENDED STREQUAL "NATIVE" AND NOT ZHONGBIAOFEI_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR "The native extended backend needs the x87 80-bit long double; "
                      "this target's long double is another format. Use MPFR.")
endif()

# GNU MPFR: the backend on targets without the x87 format, and on x86 the
# reference that the native backend is compared with.
# An MPFR built on GMP's mini-gmp (for wasm) holds it and needs no libgmp.
find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_LIBRARY mpfr)
find_library(GMP_LIBRARY gmp)
if(MPFR_INCLUDE_DIR AND MPFR_LIBRARY)
  add_library(mpfr::mpfr UNKNOWN IMPORTED)
  set_target_properties(mpfr::mpfr PROPERTIES IMPORTED_LOCATION "${MPFR_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}")
  if(GMP_LIBRARY)
    set_target_properties(mpfr::mpfr PROPERTIES INTERFACE_LINK_LIBRARIES "${GMP_LIBRARY}")
  endif()
elseif(ZHONGBIAOFEI_EXTENDED STREQUAL "MPFR")
  message(FATAL_ERROR "The MPFR extended backend needs GNU MPFR (Debian: libmpfr-dev).")
endif()
message(STATUS "Extended precision backend: ${ZHONGBIAOFEI_EXTENDED}")

# Every operation rounds as written: no contraction into fused multiply-adds
# and no fast-math anywhere; inside the fee code also no folding or moving of
# arithmetic that assumes the rounding mode or ignores the status flags.
# (Excess precision: see fee/extended_native.h.)
set(ZHONGBIAOFEI_FP_FLAGS -ffp-contract=off -fno-fast-math)
set(ZHONGBIAOFEI_FEE_FP_FLAGS -frounding-math)
if(EMSCRIPTEN)
  # wasm has one rounding mode and says so of -frounding-math; the flag still
  # keeps the compiler from folding arithmetic (the MPFR backend rounds).
  list(APPEND ZHONGBIAOFEI_FEE_FP_FLAGS -Wno-unsupported-floating-point-opt)
endif()
