#include "fee/fee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

struct CapitalsRow
{
    double amount;
    int unitFactor;
    std::optional<std::string> capitals;
};

const std::optional<std::string> none;

const CapitalsRow kCapitals[] = {
    // The examples of the rules for bills and vouchers, in the form with 零.
    {1409.50, 1, "人民币壹仟肆佰零玖元伍角整"},
    {6007.14, 1, "人民币陆仟零柒元壹角肆分"},
    {1680.32, 1, "人民币壹仟陆佰捌拾元零叁角贰分"},
    {107000.53, 1, "人民币壹拾万零柒仟元零伍角叁分"},
    {16409.02, 1, "人民币壹万陆仟肆佰零玖元零贰分"},
    {325.04, 1, "人民币叁佰贰拾伍元零肆分"},
    {16.00, 1, "人民币壹拾陆元整"},
    // Zeros inside a group, across 万 and 亿, and whole groups of them.
    {10.5, 1, "人民币壹拾元零伍角整"},
    {10000, 1, "人民币壹万元整"},
    {100001, 1, "人民币壹拾万零壹元整"},
    {100000000, 1, "人民币壹亿元整"},
    {100010000, 1, "人民币壹亿零壹万元整"},
    {120003004, 1, "人民币壹亿贰仟万零叁仟零肆元整"},
    {200000000.05, 1, "人民币贰亿元零伍分"},
    {1000000001, 1, "人民币壹拾亿零壹元整"},
    {999999999999.99, 1, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    // Less than a yuan: no 元.
    {0.5, 1, "人民币伍角整"},
    {0.05, 1, "人民币伍分"},
    {0, 1, "人民币零元整"},
    {-0.0, 1, "人民币零元整"},
    // Rounded to the 分 from the double's exact value, half away from zero.
    {0.125, 1, "人民币壹角叁分"}, // exactly half a 分
    {0.145, 1, "人民币壹角肆分"}, // 0.14499999999999999…, not the text's half
    {1.005, 1, "人民币壹元整"}, // 1.00499999999999989…
    {0.004999, 1, "人民币零元整"},
    {-0.004, 1, "人民币零元整"},
    // In 万元: the fee in yuan, from the same double.
    {4.948, 10000, "人民币肆万玖仟肆佰捌拾元整"},
    {5.9, 10000, "人民币伍万玖仟元整"},
    {1.5e-6, 10000, "人民币贰分"}, // 0.0150000000000000004 元
    // Where bills write no amount.
    {-5, 1, none},
    {-0.005, 1, none},
    {999999999999.995, 1, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    {999999999999.996, 1, none}, // rounds to 1 万亿
    {1e8, 10000, none},
    {1e301, 1, none},
    {INFINITY, 1, none},
    {NAN, 1, none},
};

TEST(AmountInCapitals, EveryRowOfTheTable)
{
    for (const auto& row : kCapitals)
        EXPECT_EQ(AmountInCapitals(row.amount, row.unitFactor), row.capitals)
            << std::hexfloat << row.amount << " x " << row.unitFactor;
}

} // namespace
