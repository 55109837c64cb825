// The tiered fee without its own floating-point guard, stage by stage.
#pragma once

#include "fee/fee.h"

#include <stdexcept>

namespace fee_detail {

// Runs the stages of the tiered fee from the top bracket down, handing each
// stage entered (and the last one, at column 0) to `visit`; returns the fee.
// TieredFee, TieredFeeStages and the calculation all run through this.
template<typename Visit> double runTieredFee(double amount, int serviceType, Visit&& visit)
{
    if (serviceType < 0 || serviceType >= kServiceTypeCount)
        throw std::out_of_range("service type out of range");
    const auto& rates = FeeRates[std::size_t(serviceType)];
    double fee = 0.0;
    double remaining = amount;
    // Once a stage is entered, every lower one is.
    for (int column = kBracketCount - 1; column >= 1; --column) {
        const double bound = BracketBounds[std::size_t(column - 1)];
        if (remaining > bound) {
            // One extended expression per stage, stored to a double.
            const Extended part = Extended(remaining) - bound;
            const Extended partFee = part * rates[std::size_t(column)];
            fee = (partFee + fee).toDouble();
            visit(FeeStage {column, part, rates[std::size_t(column)], partFee, fee});
            remaining = bound;
        }
    }
    const Extended partFee = Extended(remaining) * rates[0];
    fee = (partFee + fee).toDouble();
    visit(FeeStage {0, Extended(remaining), rates[0], partFee, fee});
    return fee;
}

// TieredFee, under the caller's guard.
inline double tieredFee(double amount, int serviceType)
{
    return runTieredFee(amount, serviceType, [](const FeeStage&) {});
}

} // namespace fee_detail
