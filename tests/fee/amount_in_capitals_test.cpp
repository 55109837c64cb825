#include "fee/fee.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct CapitalsRow
{
    std::string_view feeText;
    int unitFactor;
    std::optional<std::string> capitals;
    char separator = '.';
};

const std::optional<std::string> none;

const CapitalsRow kCapitals[] = {
    // The examples of the rules for bills and vouchers, in the form with 零.
    {"1409.5", 1, "人民币壹仟肆佰零玖元伍角整"},
    {"6007.14", 1, "人民币陆仟零柒元壹角肆分"},
    {"1680.32", 1, "人民币壹仟陆佰捌拾元零叁角贰分"},
    {"107000.53", 1, "人民币壹拾万零柒仟元零伍角叁分"},
    {"16409.02", 1, "人民币壹万陆仟肆佰零玖元零贰分"},
    {"325.04", 1, "人民币叁佰贰拾伍元零肆分"},
    {"16", 1, "人民币壹拾陆元整"},
    {"1", 1, "人民币壹元整"},
    // Zeros inside a group, across 万 and 亿, and whole groups of them.
    {"10.5", 1, "人民币壹拾元零伍角整"},
    {"10000", 1, "人民币壹万元整"},
    {"100001", 1, "人民币壹拾万零壹元整"},
    {"100000000", 1, "人民币壹亿元整"},
    {"100010000", 1, "人民币壹亿零壹万元整"},
    {"120003004", 1, "人民币壹亿贰仟万零叁仟零肆元整"},
    {"200000000.05", 1, "人民币贰亿元零伍分"},
    {"1000000001", 1, "人民币壹拾亿零壹元整"},
    {"999999999999.99", 1, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    // Less than a yuan: no 元.
    {"0.5", 1, "人民币伍角整"},
    {"0.05", 1, "人民币伍分"},
    {"0", 1, "人民币零元整"},
    // Rounded half up to the 分 from the digits shown, whatever double lies
    // beneath them (0.145 is 0.14499999999999999… as a double).
    {"0.145", 1, "人民币壹角伍分"},
    {"0.015", 1, "人民币贰分"},
    {"0.005", 1, "人民币壹分"},
    {"1.005", 1, "人民币壹元零壹分"},
    {"1000.015", 1, "人民币壹仟元零贰分"},
    {"4602.495", 1, "人民币肆仟陆佰零贰元伍角整"},
    {"9.995", 1, "人民币壹拾元整"}, // the carry runs up through every nine
    {"0.004999", 1, "人民币零元整"},
    {"0.0049999999999999", 1, "人民币零元整"},
    {"-0.004", 1, "人民币零元整"},
    {"1E-20", 1, "人民币零元整"},
    {"1.5E-22", 1, "人民币零元整"},
    {"5E-3", 1, "人民币壹分"},
    // In 万元: the decimal point moved four places on the text.
    {"4.948", 10000, "人民币肆万玖仟肆佰捌拾元整"},
    {"5.9", 10000, "人民币伍万玖仟元整"},
    {"17.4995245", 10000, "人民币壹拾柒万肆仟玖佰玖拾伍元贰角伍分"},
    {"1.5E-6", 10000, "人民币贰分"},
    {"1.5E-5", 10000, "人民币壹角伍分"},
    {"4.9E-7", 10000, "人民币零元整"},
    // The user's separator.
    {"5,9", 10000, "人民币伍万玖仟元整", ','},
    {"1,5E-5", 10000, "人民币壹角伍分", ','},
    // Where bills write no amount, and texts that are no amount.
    {"-5", 1, none},
    {"-0.005", 1, none},
    {"999999999999.994", 1, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    {"999999999999.995", 1, none}, // rounds to 1 万亿
    {"1E12", 1, none},
    {"1E8", 10000, none},
    {"1E301", 1, none},
    {"1E99999999999", 1, none},
    {"INF", 1, none},
    {"-INF", 1, none},
    {"NAN", 1, none},
    {"", 1, none},
    {"5.9", 1, "人民币伍元玖角整"},
    {"5,9", 1, none}, // not a number with '.'
    {"34E,23-21", 1000, none}, // an exponent that is no number
};

TEST(AmountInCapitals, EveryRowOfTheTable)
{
    for (const auto& row : kCapitals)
        EXPECT_EQ(AmountInCapitals(row.feeText, row.unitFactor, row.separator), row.capitals)
            << row.feeText << " x " << row.unitFactor;
}

// The words agree with the figure of every fee a calculation shows.
TEST(AmountInCapitals, AgreesWithTheFeeShownForPricesEndingInHalfAFen)
{
    FillFeeRates();
    struct Row
    {
        const char* price;
        int unitIndex;
        int type;
        const char* capitals;
    } const rows[] = {
        {"100001.5", 0, kWorks, "人民币壹仟元零贰分"}, // 1000.015 元
        {"14.5", 0, kWorks, "人民币壹角伍分"}, // 0.145 元
        {"1", 0, kGoods, "人民币贰分"}, // 0.015 元
        {"460249.5", 0, kWorks, "人民币肆仟陆佰零贰元伍角整"}, // 4602.495 元
        {"2519.9049", 1, kGoods, "人民币壹拾柒万肆仟玖佰玖拾伍元贰角伍分"}, // 17.4995245 万元
        {"100", 0, kWorks, "人民币壹元整"},
        {"0.06", 0, kGoods, "人民币零元整"}, // 0.0009 元: below half a 分
    };
    for (const Row& row : rows) {
        FeeRequest request;
        request.PriceText = row.price;
        request.UnitIndex = row.unitIndex;
        request.ServiceType = row.type;
        FeeExplanation explanation;
        CalculateFee(request, '.', &explanation);
        EXPECT_NE(ExplainFee(explanation).find(std::string("大写：") + row.capitals),
                  std::string::npos)
            << row.price << "\n"
            << ExplainFee(explanation);
    }
}

} // namespace
