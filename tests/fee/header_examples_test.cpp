// The worked examples in fee/fee.h, checked as written there.
#include "fee/fee.h"
#include "tests/fee/extended_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The expected values are compared exactly, not within a tolerance. Doubles near 46900 lie 2^-37
// apart, so the last result is the double just below 46900, and a change in the order or precision
// of the roundings can break it.
TEST(HeaderExamples, TieredFee)
{
    FillFeeRates();
    EXPECT_EQ(TieredFee(3e7, kGoods), 199000.0);
    EXPECT_EQ(TieredFee(5e6, kWorks), 38000.0);
    EXPECT_EQ(TieredFee(3.9e6, kGoods), 46900 - 0x1p-37);
}

// The stages come from the highest slice down: 2e6 at 0.011 gives 22000, then 1e6 at 0.015 gives
// 15000, and RunningFee grows from 22000 to 37000.
TEST(HeaderExamples, TieredFeeStages)
{
    FillFeeRates();
    const std::vector<FeeStage> stages = TieredFeeStages(3e6, kGoods);
    // An assertion that ends the test, because the lines below index both elements.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].Column, 1);
    EXPECT_EQ(stages[0].Part, Extended(2e6));
    EXPECT_EQ(stages[0].Rate, 0.011);
    // Rounded to double first: the rate is only the double nearest 0.011, so the extended product
    // need not be exactly 22000.
    EXPECT_EQ(stages[0].PartFee.toDouble(), 22000.0);
    EXPECT_EQ(stages[0].RunningFee, 22000.0);
    EXPECT_EQ(stages[1].Column, 0);
    EXPECT_EQ(stages[1].Part, Extended(1e6));
    EXPECT_EQ(stages[1].Rate, 0.015);
    EXPECT_EQ(stages[1].PartFee.toDouble(), 15000.0);
    EXPECT_EQ(stages[1].RunningFee, 37000.0);
}

TEST(HeaderExamples, CalculateFeeExplained)
{
    FillFeeRates();
    FeeRequest request;
    request.PriceText = "100";
    request.CurrencyIndex = 1;
    request.DiscountIndex = 1;
    FeeExplanation explanation;
    EXPECT_EQ(CalculateFee(request, '.', &explanation).FeeText, "6.832");
    EXPECT_EQ(explanation.Amount, 8.3e6);
    EXPECT_EQ(explanation.Stages.size(), 3u);
    EXPECT_EQ(explanation.TieredTotal, 85400.0);
    EXPECT_EQ(explanation.FeeInUnit, 8.54);
    EXPECT_TRUE(explanation.Discounted);
    EXPECT_EQ(TextFromNumber(explanation.Fee), "6.832");
    EXPECT_EQ(explanation.FeeText, "6.832");
    EXPECT_EQ(explanation.UnitFactor, 10000);
    EXPECT_EQ(explanation.Currency, 1u);
    EXPECT_EQ(explanation.Request.PriceText, "100");
}

TEST(HeaderExamples, NumberFromText)
{
    EXPECT_EQ(NumberFromText("830.00"), 830.0);
    EXPECT_EQ(NumberFromText("  500  "), 500.0);
    EXPECT_EQ(NumberFromText("5e"), 5.0);
    // Zeros of either sign compare equal, so this line cannot tell them apart; the check of
    // isNegative does.
    EXPECT_EQ(NumberFromText("-."), -0.0);
    EXPECT_TRUE(NumberFromText("-.").isNegative());
    EXPECT_EQ(NumberFromText("1e0005"), 100000.0);
    // A result too small becomes zero, while one too large, as in "1e4999" below, is rejected.
    EXPECT_EQ(NumberFromText("1e-4999"), 0.0);
    EXPECT_EQ(NumberFromText("8,5", ','), 8.5);
    EXPECT_THROW(NumberFromText("1,000"), EConvertError);
    EXPECT_THROW(NumberFromText("1e4999"), EConvertError);
    EXPECT_THROW(NumberFromText("1e5000"), EConvertError);
}

TEST(HeaderExamples, TextFromNumber)
{
    EXPECT_EQ(TextFromNumber(5.9), "5.9");
    // Sixteen digits are cut to fifteen, and the final 5 rounds up; the 4 in the next case rounds
    // down.
    EXPECT_EQ(TextFromNumber(1000000000000005), "1.00000000000001E15");
    EXPECT_EQ(TextFromNumber(1000000000000004), "1E15");
    EXPECT_EQ(TextFromNumber(0.0001), "0.0001");
    EXPECT_EQ(TextFromNumber(0.00001), "1E-5");
    EXPECT_EQ(TextFromNumber(-0.075), "-0.075");
    EXPECT_EQ(TextFromNumber(-0.0), "0");
    EXPECT_EQ(TextFromNumber(8.54, ','), "8,54");
}

TEST(HeaderExamples, CalculateFee)
{
    FillFeeRates();
    FeeRequest request;
    request.PriceText = "500";
    EXPECT_EQ(CalculateFee(request).FeeText, "5.9");
    EXPECT_EQ(CalculateFee(request, ',').FeeText, "5,9");

    FeeRequest dollar;
    dollar.PriceText = "100";
    dollar.CurrencyIndex = 1;
    EXPECT_EQ(CalculateFee(dollar).FeeText, "8.54");

    FeeRequest discounted = request;
    discounted.DiscountIndex = 1;
    EXPECT_EQ(CalculateFee(discounted).FeeText, "4.72");
    // The percent sign makes the discount unreadable. That costs only the discount: the message is
    // reported and the full 5.9 remains, whereas an unreadable price below leaves no fee.
    discounted.DiscountText = "80%";
    const FeeOutcome failedDiscount = CalculateFee(discounted);
    EXPECT_EQ(failedDiscount.Messages, std::vector<std::string> {std::string(kDiscountMessage)});
    EXPECT_EQ(failedDiscount.FeeText, "5.9");

    FeeRequest letters;
    letters.PriceText = "abc";
    const FeeOutcome failedPrice = CalculateFee(letters);
    EXPECT_EQ(failedPrice.Messages, std::vector<std::string> {std::string(kPriceMessage)});
    EXPECT_FALSE(failedPrice.FeeText.has_value());

    FeeRequest huge;
    // 1e305 still fits a double, but times the unit factor 10000 it is 1e309, beyond the largest
    // double. This is thrown, not reported as a message.
    huge.PriceText = "1e305";
    EXPECT_THROW(CalculateFee(huge), EOverflow);
}

TEST(HeaderExamples, TextsSharedByTheFrontEnds)
{
    EXPECT_EQ(WithPeriod("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(DecimalSeparatorFor(","), ',');
    // The Arabic separator takes more than one byte in UTF-8 and cannot be held in a char, so the
    // point is used.
    EXPECT_EQ(DecimalSeparatorFor("٫"), '.');
}

} // namespace
