// The floating-point environment as the fee library keeps it, whatever the
// caller's modes: the same bits and outcomes as in the default environment,
// and on return the caller's modes and trap masks, no error flag of the
// library's own, and every flag that was raised on entry.
#include "fee/fee.h"

#include "tests/fee/extended_testing.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define ZHONGBIAOFEI_X86 1
#endif

namespace {

constexpr int kErrorFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// The caller's modes as the processor holds them.
struct Modes
{
    unsigned x87Control = 0; // rounding, precision and trap masks of the x87
    unsigned sseControl = 0; // MXCSR without its flags: rounding, FTZ, DAZ, trap masks
    int rounding = 0;

    friend bool operator==(const Modes&, const Modes&) = default;
};

Modes currentModes()
{
    Modes modes;
#ifdef ZHONGBIAOFEI_X86
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    modes.x87Control = control;
    modes.sseControl = _mm_getcsr() & ~0x3Fu;
#endif
    modes.rounding = std::fegetround();
    return modes;
}

#ifdef ZHONGBIAOFEI_X86
// Unmasks the five standard exceptions (invalid, division by zero,
// overflow, underflow, inexact; not the denormal operand) on the x87 and in
// MXCSR, as glibc's feenableexcept(FE_ALL_EXCEPT) does; MinGW has no such call.
void enableEveryTrap()
{
    constexpr unsigned kStandardExceptions = 0x3D; // the mask bits of the x87 control word
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<unsigned short>(control & ~kStandardExceptions);
    asm volatile("fldcw %0" : : "m"(control));
    _mm_setcsr(_mm_getcsr() & ~(kStandardExceptions << 7)); // MXCSR holds them at bit 7
}
#endif

// What the environment was after one call of the library.
struct AfterCall
{
    Modes modes;
    int flags = 0;
};

// Everything a run of the library gave, in integers and texts only: nothing
// here may raise a flag while the caller's traps are enabled.
struct LibraryRun
{
    std::vector<std::string> results;
    std::vector<AfterCall> after;
};

std::string partsText(const Extended& value)
{
    const ExtendedParts parts = value.parts();
    return std::to_string(int(parts.kind)) + (parts.negative ? "-" : "+") +
        std::to_string(parts.significand) + "p" + std::to_string(parts.exponent);
}

// An exact x87 and an exact SSE operation of the caller: a flag left raised
// with its trap unmasked would fault here.
void callerArithmetic()
{
    volatile long double x87 = 1;
    x87 = x87 + 1;
    volatile double sse = 1;
    sse = sse + 1;
}

LibraryRun runTheLibrary()
{
    LibraryRun run;
    const auto call = [&run](const std::function<std::string()>& what) {
        std::string result;
        try {
            result = what();
        } catch (const EConvertError&) {
            result = "EConvertError";
        } catch (const EOverflow&) {
            result = "EOverflow";
        }
        run.after.push_back({currentModes(), std::fetestexcept(FE_ALL_EXCEPT)});
        callerArithmetic();
        run.results.push_back(result);
    };
    const auto fee = [](FeeRequest request) {
        const FeeOutcome outcome = CalculateFee(request);
        return (outcome.Messages.empty() ? std::string() : outcome.Messages.front()) + "|" +
            outcome.FeeText.value_or("-");
    };
    FeeRequest dollar;
    dollar.PriceText = "100";
    dollar.CurrencyIndex = 1;
    dollar.DiscountIndex = 1;
    FeeRequest plain, unguarded, guarded;
    plain.PriceText = "500";
    unguarded.PriceText = "1e305"; // the unit factor overflows: EOverflow
    guarded.PriceText = "1e400"; // beyond a double: the price message

    for (const char* text : {"830.00", "1234567.89", "0.1", "85.5", "1e-4940", "1e4999", "abc"})
        call([text] { return partsText(NumberFromText(text)); });
    for (const Extended& value :
         {Extended(1234.5), Extended(0.021), Extended(1.5e-6), Extended(1e300), kExtendedTrueMin})
        call([value] { return TextFromNumber(value); });
    for (const FeeRequest& request : {plain, dollar, unguarded, guarded})
        call([&fee, request] { return fee(request); });
    call([] {
        const double tiered = TieredFee(3.9e6, kGoods);
        std::uint64_t bits;
        std::memcpy(&bits, &tiered, sizeof bits);
        return std::to_string(bits);
    });
    return run;
}

struct CallerEnvironment
{
    const char* name;
    std::function<void()> set;
};

TEST(FloatingPointEnvironment, TheCallersModesChangeNothingAndComeBack)
{
    FillFeeRates();
    std::fesetenv(FE_DFL_ENV);
    const LibraryRun reference = runTheLibrary();

    std::vector<CallerEnvironment> environments = {
        {"default", [] {}},
        {"round upward", [] { std::fesetround(FE_UPWARD); }},
        {"round downward", [] { std::fesetround(FE_DOWNWARD); }},
        {"round toward zero", [] { std::fesetround(FE_TOWARDZERO); }},
        {"overflow and invalid raised on entry",
         [] { std::feraiseexcept(FE_OVERFLOW | FE_INVALID); }},
        {"inexact and underflow raised on entry",
         [] { std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW); }},
    };
#ifdef ZHONGBIAOFEI_X86
    const auto x87Precision = [](unsigned short bits) {
        return [bits] {
            unsigned short control;
            asm volatile("fnstcw %0" : "=m"(control));
            control = (control & ~0x300) | bits;
            asm volatile("fldcw %0" : : "m"(control));
        };
    };
    environments.push_back({"x87 precision 24 bits", x87Precision(0x000)});
    environments.push_back({"x87 precision 53 bits", x87Precision(0x200)});
    environments.push_back(
        {"flush to zero, denormals are zero", [] { _mm_setcsr(_mm_getcsr() | 0x8040); }});
    environments.push_back({"every trap enabled, inexact included", enableEveryTrap});
    environments.push_back({"every trap enabled, rounding upward", [] {
                                std::fesetround(FE_UPWARD);
                                enableEveryTrap();
                            }});
#endif
    for (const CallerEnvironment& environment : environments) {
        std::fesetenv(FE_DFL_ENV);
        std::feclearexcept(FE_ALL_EXCEPT);
        environment.set();
        const Modes entryModes = currentModes();
        const int entryFlags = std::fetestexcept(FE_ALL_EXCEPT);
        const LibraryRun run = runTheLibrary();
        std::fesetenv(FE_DFL_ENV); // before any check: gtest computes in doubles

        EXPECT_EQ(run.results, reference.results) << environment.name;
        for (std::size_t i = 0; i < run.after.size(); ++i) {
            const AfterCall& after = run.after[i];
            EXPECT_TRUE(after.modes == entryModes)
                << environment.name << ", call " << i << ": modes " << std::hex
                << after.modes.x87Control << "/" << after.modes.sseControl << " instead of "
                << entryModes.x87Control << "/" << entryModes.sseControl;
            EXPECT_EQ(after.flags & kErrorFlags, entryFlags & kErrorFlags)
                << environment.name << ", call " << i << ": error flags";
            EXPECT_EQ(after.flags & entryFlags, entryFlags)
                << environment.name << ", call " << i << ": flags raised on entry are gone";
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace
