#include "fee/fee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace {

class TieredFeeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FillFeeRates(); }
};

struct TieredRow
{
    double amount;
    double goods, services, works; // in yuan, each a whole number
    std::size_t stages; // the brackets the amount reaches: on a bound, none above it
};

// On a bound, the sum of the full brackets below it; inside a bracket, the
// part in the highest bracket reached on top of them.
constexpr TieredRow kTieredRows[] = {
    {1e6, 15000, 15000, 10000, 1},
    {5e6, 59000, 47000, 38000, 2},
    {1e7, 99000, 69500, 65500, 3},
    {5e7, 299000, 169500, 205500, 4},
    {1e8, 424000, 219500, 305500, 5},
    {1e9, 874000, 669500, 755500, 6},
    {5e5, 7500, 7500, 5000, 1},
    {3e6, 37000, 31000, 24000, 2},
    {7e6, 75000, 56000, 49000, 3},
    {3e7, 199000, 119500, 135500, 4},
    {8e7, 374000, 199500, 265500, 5},
    {5e8, 624000, 419500, 505500, 6},
    {2e9, 974000, 769500, 855500, 7},
    {1e10, 1774000, 1569500, 1655500, 7},
    {0, 0, 0, 0, 1},
    {-1e7, -150000, -150000, -100000, 1},
};

TEST_F(TieredFeeTest, WholeYuanOnAndInsideEveryBracket)
{
    for (const auto& row : kTieredRows) {
        EXPECT_EQ(TieredFee(row.amount, kGoods), row.goods) << row.amount;
        EXPECT_EQ(TieredFee(row.amount, kServices), row.services) << row.amount;
        EXPECT_EQ(TieredFee(row.amount, kWorks), row.works) << row.amount;
    }
}

TEST_F(TieredFeeTest, ExtendedPrecisionDecidesTheLastBit)
{
    // A plain double evaluation of the same stages gives exactly 46900.
    EXPECT_EQ(TieredFee(3.9e6, kGoods), 0x1.6e67fffffffffp+15);
    EXPECT_EQ(TieredFee(3.9e6, kServices), 38200.0);
    EXPECT_EQ(TieredFee(3.9e6, kWorks), 30300.0);
}

TEST_F(TieredFeeTest, SmallNegativeAndHugeAmounts)
{
    EXPECT_EQ(TieredFee(1, kGoods), 0.015);
    EXPECT_EQ(TieredFee(1, kServices), 0.015);
    EXPECT_EQ(TieredFee(1, kWorks), 0.01);
    EXPECT_EQ(TieredFee(-5, kGoods), -0.075);
    for (int type : {kGoods, kServices, kWorks})
        EXPECT_EQ(TieredFee(1e300, type), 0x1.3926bc01a973cp+983) << type; // 1.0000000000000002e296
    EXPECT_FALSE(std::signbit(TieredFee(0.0, kGoods)));
}

TEST_F(TieredFeeTest, StagesAreTheStepsOfTheFee)
{
    for (const auto& row : kTieredRows) {
        for (int type : {kGoods, kServices, kWorks}) {
            const std::vector<FeeStage> stages = TieredFeeStages(row.amount, type);
            ASSERT_EQ(stages.size(), row.stages) << row.amount;
            EXPECT_EQ(stages.back().Column, 0);
            EXPECT_EQ(stages.back().RunningFee, TieredFee(row.amount, type)) << row.amount;
            // Top bracket first, one stage per bracket reached, each at its rate.
            for (std::size_t i = 0; i < stages.size(); ++i) {
                EXPECT_EQ(stages[i].Column, int(stages.size() - 1 - i)) << row.amount;
                EXPECT_EQ(stages[i].Rate, FeeRates[type][stages[i].Column]);
            }
        }
    }
    // 3.9e6 yuan of goods: the stage's own rounding gives the result's last bit.
    const std::vector<FeeStage> stages = TieredFeeStages(3.9e6, kGoods);
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].Part, Extended(2.9e6));
    EXPECT_EQ(stages[0].RunningFee, 0x1.f26ffffffffffp+14); // one step below 31900
    EXPECT_EQ(stages[1].Part, Extended(1e6));
    EXPECT_EQ(stages[1].RunningFee, 0x1.6e67fffffffffp+15);
}

TEST_F(TieredFeeTest, RejectsAServiceTypeOutsideTheTable)
{
    EXPECT_THROW(TieredFee(500, -1), std::out_of_range);
    EXPECT_THROW(TieredFee(500, 3), std::out_of_range);
    EXPECT_THROW(TieredFeeStages(500, 3), std::out_of_range);
}

TEST(FeeRates, HoldTheScheduleOnceFilled)
{
    FillFeeRates();
    EXPECT_EQ(FeeRates[kGoods][0], 0.015);
    EXPECT_EQ(FeeRates[kServices][2], 0.0045);
    EXPECT_EQ(FeeRates[kWorks][3], 0.0035);
    for (const auto& row : FeeRates)
        EXPECT_EQ(row[6], 0.0001);
}

} // namespace

// The name of each bracket states its bounds: "100万元至500万元部分" is the
// bracket from 1e6 to 5e6 yuan.
TEST(BracketNames, StateTheBoundsOfTheirBrackets)
{
    // The amounts a name states, in yuan, in the order written.
    const auto amountsIn = [](std::string_view name) {
        std::vector<double> amounts;
        for (std::size_t at = 0; at < name.size();) {
            if (name[at] < '0' || name[at] > '9') {
                ++at;
                continue;
            }
            double amount = 0;
            for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at)
                amount = amount * 10 + (name[at] - '0');
            const std::string_view unit = name.substr(at);
            amounts.push_back(amount *
                              (unit.starts_with("万元")       ? 1e4
                                   : unit.starts_with("亿元") ? 1e8
                                                              : 1));
        }
        return amounts;
    };
    for (std::size_t column = 0; column < kBracketCount; ++column) {
        std::vector<double> bounds;
        if (column > 0)
            bounds.push_back(BracketBounds[column - 1]);
        if (column + 1 < kBracketCount)
            bounds.push_back(BracketBounds[column]);
        EXPECT_EQ(amountsIn(kBracketNames[column]), bounds) << kBracketNames[column];
    }
    EXPECT_TRUE(kBracketNames.front().ends_with("以下部分"));
    EXPECT_TRUE(kBracketNames.back().ends_with("以上部分"));
}
