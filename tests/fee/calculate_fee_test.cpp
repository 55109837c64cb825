#include "fee/fee.h"
#include "tests/fee/fee_requests.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <optional>
#include <string>

namespace {

struct CalculationRow
{
    const char* name;
    FeeRequest request;
    std::optional<std::string_view> message; // at most one per calculation
    std::optional<std::string> feeText;
};

const std::optional<std::string_view> none;
const std::optional<std::string> noFee;

// Defaults unless a row says otherwise: 万元, goods, renminbi, no discount.
const CalculationRow kRows[] = {
    {"goods", price("500"), none, "5.9"},
    {"services", with(price("500"), type(kServices)), none, "4.7"},
    {"works", with(price("500"), type(kWorks)), none, "3.8"},
    {"unit yuan", with(price("500"), yuan), none, "7.5"},
    {"dollar", with(price("100"), dollar), none, "8.54"},
    {"euro", with(price("100"), euro), none, "9.58"},
    {"discount", with(price("500"), discount("80")), none, "4.72"},
    {"all options", with(with(with(price("100"), type(kServices)), dollar), discount("80")), none,
     "4.948"},
    {"all options euro", with(with(with(price("1000"), type(kWorks)), euro), discount("85.5")),
     none, "25.43625"},
    {"default price", FeeRequest {}, none, "0"},
    {"empty price", price(""), kPriceMessage, noFee},
    {"letters", price("abc"), kPriceMessage, noFee},
    {"thousands separator", price("1,000"), kPriceMessage, noFee},
    {"blanks around", price("  500  "), none, "5.9"},
    {"tab before", price("\t500"), kPriceMessage, noFee},
    {"full-width digits", price("５００"), kPriceMessage, noFee},
    {"bad rate", with(price("100"), rate("8,30")), kRateMessage, noFee},
    {"empty rate", with(price("100"), rate("")), kRateMessage, noFee},
    {"huge rate", with(price("100"), rate("1e400")), kRateMessage, noFee},
    {"rate beyond extended", with(price("100"), rate("1e4999")), kRateMessage, noFee},
    {"rate times amount beyond a double", with(price("1e300"), rate("1e10")), kRateMessage, noFee},
    {"rate times amount beyond extended", with(price("100"), rate("1e4930")), kRateMessage, noFee},
    {"bad discount", with(price("500"), discount("80%")), kDiscountMessage, "5.9"},
    {"empty discount", with(price("500"), discount("")), kDiscountMessage, "5.9"},
    {"huge discount", with(price("500"), discount("1e400")), kDiscountMessage, "5.9"},
    {"discount times fee beyond extended", with(price("500"), discount("1e4932")), kDiscountMessage,
     "5.9"},
    {"negative discount", with(price("500"), discount("-80")), none, "-4.72"},
    {"zero discount", with(price("500"), discount("0")), none, "0"},
    {"exponent in discount", with(price("500"), discount("8e1")), none, "4.72"},
    {"discount ignored unless chosen",
     with(price("500"), [](FeeRequest& r) { r.DiscountText = "x"; }), none, "5.9"},
    {"rate ignored for renminbi", with(price("500"), [](FeeRequest& r) { r.RateText = "x"; }), none,
     "5.9"},
    {"any other currency index is foreign",
     with(price("100"), [](FeeRequest& r) { r.CurrencyIndex = 7; }), none, "8.54"},
    {"any other unit index is 万元", with(price("500"), [](FeeRequest& r) { r.UnitIndex = 5; }),
     none, "5.9"},
    {"tiny fee", price("0.0001"), none, "1.5E-6"},
    {"negative price", price("-5"), none, "-0.075"},
    {"bare exponent letter", price("5e"), none, "0.075"},
    {"no integer digits", price(".5"), none, "0.0075"},
    {"separator alone", price("."), none, "0"},
    {"negative zero price", price("-0"), none, "0"},
    {"sign alone", price("+"), kPriceMessage, noFee},
    {"blank after sign", price("- 5"), kPriceMessage, noFee},
    {"exponent with leading zeros", price("1e0005"), none, "87.4"},
    {"exponent too long", price("1e5000"), kPriceMessage, noFee},
    {"price beyond a double", price("1e400"), kPriceMessage, noFee},
    {"price below a double", price("1e-400"), none, "0"},
    {"large fee", with(price("1e305"), yuan), none, "1E301"},
    {"zero rate", with(price("100"), rate("0")), none, "0"},
    {"fifteen digits", with(price("2"), discount("70")), none, "0.021"},
    {"3.9e6 yuan of goods", with(price("3.9e6"), yuan), none, "46900"},
    // The extended reading decides at the top of a double: this text lies
    // below the overflow threshold, but its extended value is the threshold,
    // which a double store rounds up to infinity.
    {"extended reading at the double limit", with(price("1.7976931348623158079369e308"), yuan),
     kPriceMessage, noFee},
    {"just below the double limit", with(price("1.797693134862315807937e308"), yuan), none,
     "1.79769313486232E304"},
};

TEST(CalculateFee, EveryRowOfTheTable)
{
    FillFeeRates();
    for (const auto& row : kRows) {
        const FeeOutcome outcome = CalculateFee(row.request);
        if (row.message)
            EXPECT_EQ(outcome.Messages, std::vector<std::string> {std::string(*row.message)})
                << row.name;
        else
            EXPECT_TRUE(outcome.Messages.empty()) << row.name;
        EXPECT_EQ(outcome.FeeText, row.feeText) << row.name;
    }
}

TEST(CalculateFee, UnguardedOverflowOfTheUnitFactor)
{
    FillFeeRates();
    std::feclearexcept(FE_ALL_EXCEPT); // flags the test's own set-up may have raised
    std::fesetround(FE_UPWARD);
    try {
        CalculateFee(price("1e305"));
        ADD_FAILURE() << "no EOverflow";
    } catch (const EOverflow& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    // The caller's environment is back, with no flag left behind.
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
    // No error flag is left behind (inexact may be, as the C library leaves it).
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    // The next calculation starts afresh.
    EXPECT_EQ(CalculateFee(price("500")).FeeText, "5.9");
}

TEST(CalculateFee, NegativeOverflowThrowsToo)
{
    FillFeeRates();
    EXPECT_THROW(CalculateFee(price("-1e305")), EOverflow);
}

TEST(CalculateFee, CommaSeparator)
{
    FillFeeRates();
    EXPECT_EQ(CalculateFee(price("500"), ',').FeeText, "5,9");
    EXPECT_EQ(CalculateFee(with(price("100"), rate("830,00")), ',').FeeText, "8,54");
    // The default rate text has a point, which a comma locale rejects.
    const FeeOutcome outcome = CalculateFee(with(price("100"), dollar), ',');
    EXPECT_EQ(outcome.Messages, std::vector<std::string> {std::string(kRateMessage)});
    EXPECT_EQ(outcome.FeeText, std::nullopt);
}

TEST(CalculateFee, RejectsAServiceTypeOutsideTheTable)
{
    FillFeeRates();
    EXPECT_THROW(CalculateFee(with(price("500"), type(3))), std::out_of_range);
}

TEST(UnitFactor, YuanOrTenThousand)
{
    EXPECT_EQ(UnitFactor(0), 1);
    EXPECT_EQ(UnitFactor(1), 10000);
    EXPECT_EQ(UnitFactor(-1), 10000);
}

} // namespace
