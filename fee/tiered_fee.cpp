/*
 * Holds the rate table and runs the shared stage loop under a floating-point guard; until
 * FillFeeRates has run, the rates are zero and so is the fee.
 */
#include "fee/tiered_fee.h"
#include "fee/fee.h"
#include "fee/floating_point_guard.h"

FeeRateTable FeeRates {};

void FillFeeRates()
{
    // Column 0 is the lowest bracket, charged last on what the higher ones leave.
    FeeRates = {{
        {0.015, 0.011, 0.008, 0.005, 0.0025, 0.0005, 0.0001}, // goods
        {0.015, 0.008, 0.0045, 0.0025, 0.001, 0.0005, 0.0001}, // services
        {0.01, 0.007, 0.0055, 0.0035, 0.002, 0.0005, 0.0001}, // works
    }};
}

double TieredFee(double amount, int serviceType)
{
    fee_detail::FloatingPointGuard guard;
    return fee_detail::tieredFee(amount, serviceType);
}

std::vector<FeeStage> TieredFeeStages(double amount, int serviceType)
{
    fee_detail::FloatingPointGuard guard;
    std::vector<FeeStage> stages;
    fee_detail::runTieredFee(amount, serviceType,
                             [&](const FeeStage& stage) { stages.push_back(stage); });
    return stages;
}
