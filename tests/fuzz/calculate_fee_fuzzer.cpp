// CalculateFee on whole requests built from the bytes: three texts, the four
// indexes (out-of-range values included) and either separator. An outcome has
// at most one message; a price or rate message comes without a fee, any other
// outcome with a finite one; EOverflow only from the unit factor of 万元.
#include "fee/fee.h"
#include "tests/fuzz/fuzz_checks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool filled = (FillFeeRates(), true);
    (void)filled;
    FuzzedDataProvider provider(data, size);
    FeeRequest request;
    request.UnitIndex = provider.ConsumeIntegralInRange(-2, 3);
    request.ServiceType = provider.ConsumeIntegralInRange(-1, 3);
    request.CurrencyIndex = provider.ConsumeIntegralInRange(-2, 3);
    request.DiscountIndex = provider.ConsumeIntegralInRange(-1, 2);
    const char separator = provider.ConsumeBool() ? ',' : '.';
    request.RateText = provider.ConsumeRandomLengthString(64);
    request.DiscountText = provider.ConsumeRandomLengthString(64);
    request.PriceText = provider.ConsumeRemainingBytesAsString();

    FeeOutcome outcome;
    try {
        outcome = CalculateFee(request, separator);
    } catch (const EOverflow& error) {
        FUZZ_CHECK(UnitFactor(request.UnitIndex) == 10000);
        FUZZ_CHECK(std::string(error.what()) == "Floating point overflow");
        return 0;
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(request.ServiceType < 0 || request.ServiceType > 2);
        return 0;
    }
    FUZZ_CHECK(outcome.Messages.size() <= 1);
    const bool inputError = !outcome.Messages.empty() &&
        (outcome.Messages[0] == kPriceMessage || outcome.Messages[0] == kRateMessage);
    FUZZ_CHECK(inputError != outcome.FeeText.has_value());
    if (!outcome.Messages.empty() && !inputError)
        FUZZ_CHECK(outcome.Messages[0] == kDiscountMessage && request.DiscountIndex == 1);
    if (outcome.FeeText) {
        FUZZ_CHECK(outcome.FeeText->find("INF") == std::string::npos);
        FUZZ_CHECK(outcome.FeeText->find("NAN") == std::string::npos);
    }
    return 0;
}
