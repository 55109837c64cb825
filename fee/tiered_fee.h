// The tiered fee without its own floating-point guard.
#pragma once

namespace fee_detail {

// TieredFee, under the caller's guard.
double tieredFee(double amount, int serviceType);

} // namespace fee_detail
