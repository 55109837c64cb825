/*
 * Checks how TextFromNumber writes extended values as decimal text. A table pairs values with
 * their exact texts, covering the rounding to fifteen digits and the switch between positional and
 * scientific form; separate tests take zeros, the decimal separator and non-finite values. Values
 * beyond the range of double come from the shared extended constants.
 */
#include "fee/fee.h"
#include "tests/fee/extended_testing.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

struct Formatted
{
    Extended value;
    const char* text;
};

// The form is chosen after rounding: 999999999999999.5 rounds up to sixteen places and becomes
// "1E15", while 0.00009999999999999995 rounds up to 0.0001 and stays positional.
const Formatted kFormatted[] = {
    // Positional from 0.0001 up to 999999999999999.
    {5.9, "5.9"},
    {0.021, "0.021"},
    {0x1.5810624dd2f1ap-6, "0.021"}, // one step below the double nearest 0.021
    {123456.5, "123456.5"},
    {-0.075, "-0.075"},
    {0.0001, "0.0001"},
    {999999999999999.0, "999999999999999"},
    {100, "100"},
    {1e14, "100000000000000"},
    {0.5, "0.5"},
    // The 16th digit rounds the 15th, a half away from zero.
    {1000000000000005.0, "1.00000000000001E15"},
    {1000000000000004.0, "1E15"},
    {9999999999999995.0, "1E16"},
    {0.12345678901234549, "0.123456789012345"},
    {0.1234567890123456, "0.123456789012346"},
    {0x1.5555555555555p-2, "0.333333333333333"},
    {0x1.5555555555555p-1, "0.666666666666667"},
    {-0x1.5555555555555p-1, "-0.666666666666667"},
    {99999999999999.95, "100000000000000"},
    {999999999999999.5, "1E15"},
    // Scientific outside that range, without leading zeros or a plus sign.
    {0.00001, "1E-5"},
    {1.5e-6, "1.5E-6"},
    {0.00009999999999999995, "0.0001"},
    {1e300, "1E300"},
    {-1.25e-300, "-1.25E-300"},
    {1e301, "1E301"},
    {DBL_MAX, "1.79769313486232E308"},
    {DBL_TRUE_MIN, "4.94065645841247E-324"},
    {0x1.3926bc01a973cp+983, "1E296"},
    {kExtendedMax, "1.18973149535723E4932"},
    {kExtendedTrueMin, "3.64519953188247E-4951"},
};

TEST(TextFromNumber, GeneralFormatWithFifteenDigits)
{
    for (const auto& row : kFormatted)
        EXPECT_EQ(TextFromNumber(row.value), row.text) << ::testing::PrintToString(row.value);
}

// The sign of a zero is dropped here, although NumberFromText keeps it for "-0".
TEST(TextFromNumber, ZeroOfEitherSign)
{
    EXPECT_EQ(TextFromNumber(0.0), "0");
    EXPECT_EQ(TextFromNumber(-0.0), "0");
}

// The separator replaces only the decimal point; 500 has none, so its text stays the same.
TEST(TextFromNumber, WritesTheSeparatorItIsGiven)
{
    EXPECT_EQ(TextFromNumber(8.54, ','), "8,54");
    EXPECT_EQ(TextFromNumber(0.0001, ','), "0,0001");
    EXPECT_EQ(TextFromNumber(1.5e-6, ','), "1,5E-6");
    EXPECT_EQ(TextFromNumber(500, ','), "500");
}

TEST(TextFromNumber, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(TextFromNumber(HUGE_VAL), "INF");
    EXPECT_EQ(TextFromNumber(-HUGE_VAL), "-INF");
    EXPECT_EQ(TextFromNumber(NAN), "NAN");
}

} // namespace
