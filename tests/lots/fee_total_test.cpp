// The exact sum of fee texts that a total row shows, and its header's examples.
#include "lots/fee_total.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

std::string totalOf(std::initializer_list<const char*> fees, char separator = '.')
{
    FeeTotal total;
    for (const char* fee : fees)
        EXPECT_TRUE(total.add(fee, separator)) << fee;
    return total.text(separator);
}

TEST(FeeTotal, TheHeadersExamplesAndTheEdgesOfTheForm)
{
    const struct
    {
        std::initializer_list<const char*> fees;
        const char* total;
    } cases[] = {
        {{"0.1", "0.2"}, "0.3"}, // the decimal sum, not the doubles'
        {{"999999999999999", "0.5"}, "1E15"},
        {{"1.5E-6", "1.5E-6"}, "3E-6"},
        {{}, "0"},
        {{"5.9", "-5.9"}, "0"},
        {{"1", "-3.25"}, "-2.25"},
        {{"-1", "-1E-5"}, "-1.00001"},
        {{"0.0001"}, "0.0001"}, // the last positional exponent
        {{"0.00005", "0.000049"}, "9.9E-5"},
        {{"0.000001", "0.000009"}, "1E-5"},
        {{"0.0009", "0.0001"}, "0.001"},
        {{"0.000001", "0.000008"}, "9E-6"},
        {{"123456789012345", "0.4"}, "123456789012345"},
        {{"123456789012345", "0.5"}, "123456789012346"}, // a half away from zero
        {{"-123456789012345", "-0.5"}, "-123456789012346"},
        {{"1.00000000000001E15", "1E15"}, "2.00000000000001E15"},
        {{"1E300", "1E-300"}, "1E300"},
    };
    for (const auto& c : cases) {
        std::string fees;
        for (const char* fee : c.fees)
            fees.append(fee).append(" ");
        EXPECT_EQ(totalOf(c.fees), c.total) << fees;
    }
    EXPECT_EQ(totalOf({"8,54", "0,46"}, ','), "9");
    EXPECT_EQ(totalOf({"8,5", "0,25"}, ','), "8,75");
}

TEST(FeeTotal, ATextInNoFeesFormAddsNothing)
{
    FeeTotal total;
    EXPECT_TRUE(total.add("2", '.'));
    for (const char* text : {"INF", "NAN", "-INF", "", "1E", "1.2.3", "1,5", "E5", "--1"})
        EXPECT_FALSE(total.add(text, '.')) << text;
    EXPECT_EQ(total.text('.'), "2");
    total.clear();
    EXPECT_EQ(total.text('.'), "0");
}

// Thousands of large figures, of either sign, whose sum comes back to a
// small one: a sum of figures that overflowed or lost a part on its way into
// the digits would show here.
TEST(FeeTotal, ManyLargeFiguresAddUpExactly)
{
    for (const bool negative : {false, true}) {
        FeeTotal total;
        const std::string sign = negative ? "-" : "";
        const std::string otherSign = negative ? "" : "-";
        for (int i = 0; i < 5000; ++i) {
            ASSERT_TRUE(total.add(sign + "99999999999999999", '.'));
            ASSERT_TRUE(total.add(sign + "9999999999999999.9", '.'));
        }
        // 5000 times each, in one text of 21 digits each.
        EXPECT_TRUE(total.add(otherSign + "499999999999999995000", '.'));
        EXPECT_TRUE(total.add(otherSign + "49999999999999999500", '.'));
        EXPECT_TRUE(total.add("0.25", '.'));
        EXPECT_EQ(total.text('.'), "0.25") << sign;
        FeeTotal before;
        EXPECT_TRUE(before.add(sign + "99999999999999999", '.'));
        before.addAll(total);
        EXPECT_EQ(before.text('.'), sign + "1E17");
    }
}

} // namespace
