#include "fee/tiered_fee.h"
#include "fee/fee.h"
#include "fee/floating_point_guard.h"

FeeRateTable FeeRates {};

void FillFeeRates()
{
    FeeRates = {{
        {0.015, 0.011, 0.008, 0.005, 0.0025, 0.0005, 0.0001}, // goods
        {0.015, 0.008, 0.0045, 0.0025, 0.001, 0.0005, 0.0001}, // services
        {0.01, 0.007, 0.0055, 0.0035, 0.002, 0.0005, 0.0001}, // works
    }};
}

namespace fee_detail {

double tieredFee(double amount, int serviceType)
{
    if (serviceType < 0 || serviceType >= kServiceTypeCount)
        throw std::out_of_range("service type out of range");
    const auto& rates = FeeRates[std::size_t(serviceType)];
    double fee = 0.0;
    double remaining = amount;
    // From the top bracket down; once a stage is entered, every lower one is.
    for (std::size_t column = kBracketCount - 1; column >= 1; --column) {
        const double bound = BracketBounds[column - 1];
        if (remaining > bound) {
            // One extended expression per stage, stored to a double.
            fee = ((Extended(remaining) - bound) * rates[column] + fee).toDouble();
            remaining = bound;
        }
    }
    return (Extended(remaining) * rates[0] + fee).toDouble();
}

} // namespace fee_detail

double TieredFee(double amount, int serviceType)
{
    fee_detail::FloatingPointGuard guard;
    return fee_detail::tieredFee(amount, serviceType);
}
