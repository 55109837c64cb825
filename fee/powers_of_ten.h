// Scaling by powers of ten in extended precision.
#pragma once

#include "fee/extended.h"

#include <cstdint>

namespace fee_detail {

// value * 10^scale for scale > 0, value / 10^-scale for scale < 0, in three
// rounded steps: by 10^(|s| mod 32), then by 10^(32 * (q mod 16)) unless that
// is 1, then by 10^(512 * (q div 16)) unless that is 1, where q = |s| div 32.
// Each power is correctly rounded to extended precision. A scale of -5120 or
// below gives 0 of the value's sign.
Extended scaleByPowerOfTen(Extended value, std::int64_t scale);

} // namespace fee_detail
