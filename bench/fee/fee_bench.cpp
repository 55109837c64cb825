// Speed of the fee library against the C library's own conversions.
#include "fee/fee.h"
#include "tools/strtold_c_locale.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTypicalTexts = {"500", "830.00", "1234567.89", "85.5", "0.0001"};
// These strain a parser in different ways: 39 significant digits, far beyond a double's 17 or so;
// a long run of leading zeros; and 20 digits scaled by a large negative exponent.
const std::vector<std::string> kLongTexts = {"123456789012345678901234567890.123456789",
                                             "0.000000000000000000000000000123456789012345",
                                             "98765432109876543210e-300"};
const std::vector<std::string> kMixTexts = {"500",    "830.00", "1234567.89", "85.5",
                                            "0.0001", "960.00", "80",         "3000"};
const std::vector<double> kTypicalValues = {5.9, 4.72, 25.43625, 0.021, 1.5e-6};
const std::vector<double> kMixValues = {5.9, 8.54, 0.021, 1234.5678, 25.43625, 4.948, 1.5e-6, 87.4};
// Quotients that do not end in decimal, so a fifteen-digit conversion has to produce all its
// digits; two of them also need a three-digit exponent.
const std::vector<double> kLongValues = {1.0 / 3, 1e300 / 7, 2.0 / 3 * 1e-200};

void NumberFromTextOf(benchmark::State& state, const std::vector<std::string>& texts)
{
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(NumberFromText(text));
    // Counts conversions, not passes over the list: 1000 iterations over five texts make 5000
    // items. Rates therefore stay comparable between lists of different lengths.
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK_CAPTURE(NumberFromTextOf, Typical, kTypicalTexts);
BENCHMARK_CAPTURE(NumberFromTextOf, Mix, kMixTexts);
BENCHMARK_CAPTURE(NumberFromTextOf, Long, kLongTexts);

// Takes the same lists as NumberFromTextOf and counts items the same way, so the two rates can be
// compared pair by pair.
void StrtoldOf(benchmark::State& state, const std::vector<std::string>& texts)
{
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(StrtoldInCLocale(text.c_str()));
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK_CAPTURE(StrtoldOf, Typical, kTypicalTexts);
BENCHMARK_CAPTURE(StrtoldOf, Mix, kMixTexts);
BENCHMARK_CAPTURE(StrtoldOf, Long, kLongTexts);

void TextFromNumberOf(benchmark::State& state, const std::vector<double>& values)
{
    for (auto _ : state)
        for (double value : values)
            benchmark::DoNotOptimize(TextFromNumber(value));
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK_CAPTURE(TextFromNumberOf, Typical, kTypicalValues);
BENCHMARK_CAPTURE(TextFromNumberOf, Mix, kMixValues);
BENCHMARK_CAPTURE(TextFromNumberOf, Long, kLongValues);

void SnprintfOf(benchmark::State& state, const std::vector<double>& values)
{
    // Ample room: fifteen digits with sign, point, exponent and terminating NUL stay well under 64
    // bytes.
    char buffer[64];
    for (auto _ : state)
        for (double value : values) {
            // The L in the format demands a long double, so the cast is required. 1.0 / 3 gives
            // 0.333333333333333.
            std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(value));
            // Constructing the string is part of the measured time.
            benchmark::DoNotOptimize(std::string(buffer));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK_CAPTURE(SnprintfOf, Typical, kTypicalValues);
BENCHMARK_CAPTURE(SnprintfOf, Mix, kMixValues);
BENCHMARK_CAPTURE(SnprintfOf, Long, kLongValues);

// A null change keeps every field but the price at its default. Since change is a plain function
// pointer, the lambdas passed below cannot capture anything.
FeeRequest request(const char* price, void (*change)(FeeRequest&) = nullptr)
{
    FeeRequest r;
    r.PriceText = price;
    if (change)
        change(r);
    return r;
}

void CalculateFeeOf(benchmark::State& state, const FeeRequest& feeRequest)
{
    // Filled ahead of the timed loop, so this cost stays out of the result; the request, too, is
    // built before timing starts.
    FillFeeRates();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateFee(feeRequest));
}
BENCHMARK_CAPTURE(CalculateFeeOf, Typical, request("500"));
BENCHMARK_CAPTURE(CalculateFeeOf, Yuan, request("5000000", [](FeeRequest& r) { r.UnitIndex = 0; }));
BENCHMARK_CAPTURE(CalculateFeeOf, Works, request("500", [](FeeRequest& r) { r.ServiceType = 2; }));
BENCHMARK_CAPTURE(CalculateFeeOf, Dollar,
                  request("100", [](FeeRequest& r) { r.CurrencyIndex = 1; }));
BENCHMARK_CAPTURE(CalculateFeeOf, Euro, request("100", [](FeeRequest& r) {
                      r.CurrencyIndex = 2;
                      r.RateText = "960.00";
                  }));
BENCHMARK_CAPTURE(CalculateFeeOf, Discount,
                  request("500", [](FeeRequest& r) { r.DiscountIndex = 1; }));
// Text that is no number, to time the path for unusable input.
BENCHMARK_CAPTURE(CalculateFeeOf, BadPrice, request("abc"));
BENCHMARK_CAPTURE(CalculateFeeOf, TopBracket, request("1e6"));

} // namespace

// Supplies main, which runs the benchmarks that the capture macros registered during static
// initialisation.
BENCHMARK_MAIN();
