#include "fee/fee.h"
#include "tests/fee/reference_reading.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

struct Accepted
{
    std::string text;
    Extended value;
};

// Expected values are bit-exact; those with hex literals come from an exact
// model of the accumulation and the three scaling steps.
const Accepted kAccepted[] = {
    {"500", 500.0},
    {"830.00", 830.0},
    {"  500  ", 500.0},
    {"+7", 7.0},
    {"5.", 5.0},
    {".5", 0.5},
    {".", 0.0},
    {"5e", 5.0},
    {"5e+", 5.0},
    {"8e1", 80.0},
    {"1E-2", X(0xA3D70A3D70A3D70A, -70)},
    {"1e0005", 1e5},
    {"0.1", X(0xCCCCCCCCCCCCCCCD, -67)},
    {"1e-400", X(0x95FE7E07C91EFAFA, -1392)},
    {"1e-4999", 0.0},
    {"1e-4951", 0.0},
    {"1e-4940", X(0xCC64F1CC40000000, -16474)},
    // More than 19 digits: each step of the accumulation rounds.
    {"123456789012345678901", X(0xD629D3F025E6CD86, 3)},
    // Twenty digits just past 2^64: the twentieth leaves the integer exactly.
    {"18446744073709551616", X(0x8000000000000000, 1)},
    {"19999999999999999999", X(0x8AC7230489E80000, 1)}, // a tie, to even: 2e19
    // Nineteen digits just above UINT64_MAX / 10: the twentieth must leave the integer.
    {"20496382304121724010", X(0x8E38E38E38E38E35, 1)},
    {"12345678901234567890123456789", X(0x9F906CC91AFB26C5, 30)},
    {"99999999999999999999e-20", 1.0},
    // Near the top of extended precision.
    {"1e4931", X(0xAC23C22116CBF8A3, 16317)},
    {"1.18973149535723176502e4932", X(0xFFFFFFFFFFFFFFFC, 16320)},
    {"1.1897314953572317651e4932", kExtendedMax},
    {"1" + std::string(4932, '0'), X(0xD72CB2A95C7EF6CD, 16320)},
    {"." + std::string(5200, '0') + "1", 0.0},
};

TEST(NumberFromText, ReadsEveryAcceptedForm)
{
    for (const auto& row : kAccepted) {
        Extended value = NumberFromText(row.text);
        EXPECT_EQ(value, row.value) << row.text.substr(0, 40);
        EXPECT_FALSE(value.isNegative()) << row.text.substr(0, 40);
    }
}

TEST(NumberFromText, NegativeTextsAndNegativeZero)
{
    EXPECT_EQ(NumberFromText("-5"), -5.0);
    EXPECT_EQ(NumberFromText("-0.075"), -X(0x999999999999999A, -67));
    for (const char* zero : {"-0", "-.", "-0e9", "-1e-4999"}) {
        Extended value = NumberFromText(zero);
        EXPECT_EQ(value, 0.0) << zero;
        EXPECT_TRUE(value.isNegative()) << zero;
    }
}

TEST(NumberFromText, RejectsWithTheTextInTheMessage)
{
    const std::string rejected[] = {
        "",
        " ",
        "+",
        "-",
        "- 5",
        "+-5",
        "abc",
        "1,000",
        "80%",
        "\t500",
        "500\t",
        "1 000",
        "1..5",
        "５００",
        "5e5e",
        "e5",
        "0x10",
        "1e5000",
        "1e-5000",
        "1e4999",
        "1.1897314953572317652e4932",
        "1" + std::string(4933, '0'),
        std::string(6000, '9') + "e-4999",
        "5\0"s,
        "\0"s
        "5",
    };
    for (const auto& text : rejected) {
        try {
            NumberFromText(text);
            ADD_FAILURE() << "accepted: " << text.substr(0, 40);
        } catch (const EConvertError& error) {
            // what() is a C string: it ends at an embedded NUL byte.
            const std::string message = "'" + text + "' is not a valid floating point value";
            EXPECT_EQ(error.what(), message.substr(0, message.find('\0'))) << text.substr(0, 40);
        }
    }
}

TEST(NumberFromText, TakesTheSeparatorItIsGiven)
{
    EXPECT_EQ(NumberFromText("830,00", ','), 830.0);
    EXPECT_EQ(NumberFromText("85,5", ','), 85.5);
    EXPECT_EQ(NumberFromText(",5", ','), 0.5);
    EXPECT_THROW(NumberFromText("830.00", ','), EConvertError);
    EXPECT_THROW(NumberFromText("8,30", '.'), EConvertError);
}

TEST(NumberFromText, LeavesTheEnvironmentCleanAfterAnOverflow)
{
    std::feclearexcept(FE_ALL_EXCEPT); // flags the test's own set-up may have raised
    std::fesetround(FE_DOWNWARD);
    EXPECT_THROW(NumberFromText("1e4999"), EConvertError);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    // Rounds to nearest inside, whatever the caller's mode.
    EXPECT_EQ(NumberFromText("0.1"), X(0xCCCCCCCCCCCCCCCD, -67));
    std::fesetround(FE_TONEAREST);
    // No error flag is left behind (inexact may be, as the C library leaves it).
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

// Up to 19 significant digits and a scale within +-27: one exact integer and
// one exact power of ten, so the result is the correctly rounded value.
TEST(NumberFromText, AgreesWithCorrectRoundingOnShortTexts)
{
    std::mt19937_64 random(20261216);
    for (int n = 0; n < 200000; ++n) {
        const int digitCount = int(random() % 19) + 1;
        std::string digits;
        for (int d = 0; d < digitCount; ++d)
            digits += char('0' + random() % 10);
        const int fractionDigits = int(random() % (digitCount + 1));
        const int scale = int(random() % 55) - 27;
        const int exponent = scale + fractionDigits;
        std::string text =
            (random() % 2 ? "-" : "") + digits.substr(0, digitCount - fractionDigits);
        if (fractionDigits > 0)
            text += "." + digits.substr(digitCount - fractionDigits);
        text += "e" + std::to_string(exponent);

        ASSERT_EQ(NumberFromText(text), CorrectlyRounded(text)) << text;
    }
}

} // namespace
