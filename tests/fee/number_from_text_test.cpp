#include "fee/fee.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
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
    {"500", 500.0L},
    {"830.00", 830.0L},
    {"  500  ", 500.0L},
    {"+7", 7.0L},
    {"5.", 5.0L},
    {".5", 0.5L},
    {".", 0.0L},
    {"5e", 5.0L},
    {"5e+", 5.0L},
    {"8e1", 80.0L},
    {"1E-2", 0.01L},
    {"1e0005", 1e5L},
    {"0.1", 0xCCCCCCCCCCCCCCCDp-67L},
    {"1e-400", 0x95FE7E07C91EFAFAp-1392L},
    {"1e-4999", 0.0L},
    {"1e-4951", 0.0L},
    {"1e-4940", 0xCC64F1CC40000000p-16474L},
    // More than 19 digits: each step of the accumulation rounds.
    {"123456789012345678901", 0xD629D3F025E6CD86p+3L},
    {"12345678901234567890123456789", 0x9F906CC91AFB26C5p+30L},
    {"99999999999999999999e-20", 1.0L},
    // Near the top of extended precision.
    {"1e4931", 0xAC23C22116CBF8A3p+16317L},
    {"1.18973149535723176502e4932", 0xFFFFFFFFFFFFFFFCp+16320L},
    {"1.1897314953572317651e4932", LDBL_MAX},
    {"1" + std::string(4932, '0'), 0xD72CB2A95C7EF6CDp+16320L},
    {"." + std::string(5200, '0') + "1", 0.0L},
};

TEST(NumberFromText, ReadsEveryAcceptedForm)
{
    for (const auto& row : kAccepted) {
        Extended value = NumberFromText(row.text);
        EXPECT_EQ(value, row.value) << row.text.substr(0, 40);
        EXPECT_FALSE(std::signbit(value)) << row.text.substr(0, 40);
    }
}

TEST(NumberFromText, NegativeTextsAndNegativeZero)
{
    EXPECT_EQ(NumberFromText("-5"), -5.0L);
    EXPECT_EQ(NumberFromText("-0.075"), -0.075L);
    for (const char* zero : {"-0", "-.", "-0e9", "-1e-4999"}) {
        Extended value = NumberFromText(zero);
        EXPECT_EQ(value, 0.0L) << zero;
        EXPECT_TRUE(std::signbit(value)) << zero;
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
    EXPECT_EQ(NumberFromText("830,00", ','), 830.0L);
    EXPECT_EQ(NumberFromText("85,5", ','), 85.5L);
    EXPECT_EQ(NumberFromText(",5", ','), 0.5L);
    EXPECT_THROW(NumberFromText("830.00", ','), EConvertError);
    EXPECT_THROW(NumberFromText("8,30", '.'), EConvertError);
}

TEST(NumberFromText, LeavesTheEnvironmentCleanAfterAnOverflow)
{
    std::fesetround(FE_DOWNWARD);
    EXPECT_THROW(NumberFromText("1e4999"), EConvertError);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    // Rounds to nearest inside, whatever the caller's mode.
    EXPECT_EQ(NumberFromText("0.1"), 0xCCCCCCCCCCCCCCCDp-67L);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// Up to 19 significant digits and a scale within +-27: one exact integer and
// one exact power of ten, so the result is the correctly rounded value, which
// glibc's strtold gives in the "C" locale.
TEST(NumberFromText, AgreesWithCorrectRoundingOnShortTexts)
{
    locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, nullptr);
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

        const Extended expected = strtold_l(text.c_str(), nullptr, cLocale);
        ASSERT_EQ(NumberFromText(text), expected) << text;
    }
    freelocale(cLocale);
}

} // namespace
