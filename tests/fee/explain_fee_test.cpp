#include "fee/fee.h"
#include "tests/fee/fee_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

struct ExplanationRow
{
    const char* name;
    FeeRequest request;
    std::string text; // what ExplainFee gives, whole
};

// The six brackets below the top one, whole, for goods.
const std::string kGoodsBracketsBelowTheTop =
    "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
    "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
    "  500万元至1000万元部分：5000000 元 × 0.8% = 40000 元\n"
    "  1000万元至5000万元部分：40000000 元 × 0.5% = 200000 元\n"
    "  5000万元至1亿元部分：50000000 元 × 0.25% = 125000 元\n"
    "  1亿元至10亿元部分：900000000 元 × 0.05% = 450000 元\n";

// Defaults unless a row says otherwise: 万元, goods, renminbi, no discount.
const ExplanationRow kExplanations[] = {
    {"euro: its name and caption, its preset rate", with(price("100"), euro),
     "服务类型：货物招标\n"
     "中标价：100 万元（欧元，汇率：每100欧元兑换人民币 960.00 元）\n"
     "计费金额：9600000 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "  500万元至1000万元部分：4600000 元 × 0.8% = 36800 元\n"
     "合计：95800 元\n"
     "折合：9.58 万元\n"
     "应收服务费：9.58 万元\n"
     "大写：人民币玖万伍仟捌佰元整\n"},
    {"all options: services, dollar, discount",
     with(with(with(price("100"), type(kServices)), dollar), discount("80")),
     "服务类型：服务招标\n"
     "中标价：100 万元（美元，汇率：每100美元兑换人民币 830.00 元）\n"
     "计费金额：8300000 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 0.8% = 32000 元\n"
     "  500万元至1000万元部分：3300000 元 × 0.45% = 14850 元\n"
     "合计：61850 元\n"
     "折合：6.185 万元\n"
     "优惠：按 80% 收取，4.948 万元\n"
     "应收服务费：4.948 万元\n"
     "大写：人民币肆万玖仟肆佰捌拾元整\n"},
    {"a price in yuan needs no conversion to 万元", with(price("500"), yuan),
     "服务类型：货物招标\n"
     "中标价：500 元\n"
     "计费金额：500 元\n"
     "  100万元以下部分：500 元 × 1.5% = 7.5 元\n"
     "合计：7.5 元\n"
     "应收服务费：7.5 元\n"
     "大写：人民币柒元伍角整\n"},
    {"on a bound, no bracket above it", with(with(price("5000000"), yuan), type(kWorks)),
     "服务类型：工程招标\n"
     "中标价：5000000 元\n"
     "计费金额：5000000 元\n"
     "  100万元以下部分：1000000 元 × 1% = 10000 元\n"
     "  100万元至500万元部分：4000000 元 × 0.7% = 28000 元\n"
     "合计：38000 元\n"
     "应收服务费：38000 元\n"
     "大写：人民币叁万捌仟元整\n"},
    {"a discount not read", with(price("500"), discount("80%")),
     "服务类型：货物招标\n"
     "中标价：500 万元\n"
     "计费金额：5000000 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "合计：59000 元\n"
     "折合：5.9 万元\n"
     "优惠：折扣 80% 无效，不予优惠\n"
     "应收服务费：5.9 万元\n"
     "大写：人民币伍万玖仟元整\n"},
    {"a negative fee has no capitals", with(price("-5"), yuan),
     "服务类型：货物招标\n"
     "中标价：-5 元\n"
     "计费金额：-5 元\n"
     "  100万元以下部分：-5 元 × 1.5% = -0.075 元\n"
     "合计：-0.075 元\n"
     "应收服务费：-0.075 元\n"
     "大写：（负数金额无大写）\n"},
    {"nor a fee of 1 万亿 yuan or more", with(price("1e305"), yuan),
     "服务类型：货物招标\n"
     "中标价：1e305 元\n"
     "计费金额：1E305 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：1E305 元 × 0.01% = 1E301 元\n"
         "合计：1E301 元\n"
         "应收服务费：1E301 元\n"
         "大写：（1万亿元及以上的金额无大写）\n"},
    {"a part no finer than the amount, its fee no finer than the total",
     with(price("5000000.05"), yuan),
     "服务类型：货物招标\n"
     "中标价：5000000.05 元\n"
     "计费金额：5000000.05 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "  500万元至1000万元部分：0.05 元 × 0.8% = 0.0004 元\n" // 0.0499999998137355 as a double
     "合计：59000.0004 元\n"
     "应收服务费：59000.0004 元\n"
     "大写：人民币伍万玖仟元整\n"},
    {"every lower bracket whole, whatever the amount: 1e21 元", with(price("1e21"), yuan),
     "服务类型：货物招标\n"
     "中标价：1e21 元\n"
     "计费金额：1E21 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：9.99999999999E20 元 × 0.01% = 9.99999999999E16 元\n"
         "合计：1.00000000000774E17 元\n"
         "应收服务费：1.00000000000774E17 元\n"
         "大写：（1万亿元及以上的金额无大写）\n"},
    {"1e22 元", with(price("1e22"), yuan),
     "服务类型：货物招标\n"
     "中标价：1e22 元\n"
     "计费金额：1E22 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：9.999999999999E21 元 × 0.01% = 9.999999999999E17 元\n"
         "合计：1.00000000000077E18 元\n"
         "应收服务费：1.00000000000077E18 元\n"
         "大写：（1万亿元及以上的金额无大写）\n"},
    {"1e23 元", with(price("1e23"), yuan),
     "服务类型：货物招标\n"
     "中标价：1e23 元\n"
     "计费金额：1E23 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：9.9999999999999E22 元 × 0.01% = 9.9999999999999E18 元\n"
         "合计：1.00000000000008E19 元\n"
         "应收服务费：1.00000000000008E19 元\n"
         "大写：（1万亿元及以上的金额无大写）\n"},
    {"1e26 万元", price("1e26"),
     "服务类型：货物招标\n"
     "中标价：1e26 万元\n"
     "计费金额：1E30 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：1E30 元 × 0.01% = 1E26 元\n"
         "合计：1E26 元\n"
         "折合：1E22 万元\n"
         "应收服务费：1E22 万元\n"
         "大写：（1万亿元及以上的金额无大写）\n"},
    {"a top part one place of the amount above a bound", price("1000.00000000001"),
     "服务类型：货物招标\n"
     "中标价：1000.00000000001 万元\n"
     "计费金额：10000000.0000001 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "  500万元至1000万元部分：5000000 元 × 0.8% = 40000 元\n"
     "  1000万元至5000万元部分：1E-7 元 × 0.5% = 5E-10 元\n"
     "合计：99000.0000000005 元\n"
     "折合：9.90000000000005 万元\n"
     "应收服务费：9.90000000000005 万元\n"
     "大写：人民币玖万玖仟元整\n"},
    {"its fee rounded half up to the total's place", price("1000.000000000006"),
     "服务类型：货物招标\n"
     "中标价：1000.000000000006 万元\n"
     "计费金额：10000000.0000001 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "  500万元至1000万元部分：5000000 元 × 0.8% = 40000 元\n"
     "  1000万元至5000万元部分：1E-7 元 × 0.5% = 3E-10 元\n"
     "合计：99000.0000000003 元\n"
     "折合：9.90000000000003 万元\n"
     "应收服务费：9.90000000000003 万元\n"
     "大写：人民币玖万玖仟元整\n"},
    {"a part rounded to the amount's place, its fee no finer than the total",
     price("1000.0000999999999"),
     "服务类型：货物招标\n"
     "中标价：1000.0000999999999 万元\n"
     "计费金额：10000001 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：4000000 元 × 1.1% = 44000 元\n"
     "  500万元至1000万元部分：5000000 元 × 0.8% = 40000 元\n"
     "  1000万元至5000万元部分：1 元 × 0.5% = 0.005 元\n"
     "合计：99000.005 元\n"
     "折合：9.9000005 万元\n"
     "应收服务费：9.9000005 万元\n"
     "大写：人民币玖万玖仟元零壹分\n"},
    {"an exact half of the amount's place rounded up", with(price("100000000000000.5"), yuan),
     "服务类型：货物招标\n"
     "中标价：100000000000000.5 元\n"
     "计费金额：100000000000001 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：99999000000001 元 × 0.01% = 9999900000.0001 元\n"
         "合计：10000774000 元\n"
         "应收服务费：10000774000 元\n"
         "大写：人民币壹佰亿零柒拾柒万肆仟元整\n"},
    {"a part of 15 digits above the top bound", with(price("1807263799.2393746"), yuan),
     "服务类型：货物招标\n"
     "中标价：1807263799.2393746 元\n"
     "计费金额：1807263799.23937 元\n" +
         kGoodsBracketsBelowTheTop +
         "  10亿元以上部分：807263799.23937 元 × 0.01% = 80726.379923937 元\n"
         "合计：954726.379923937 元\n"
         "应收服务费：954726.379923937 元\n"
         "大写：人民币玖拾伍万肆仟柒佰贰拾陆元叁角捌分\n"},
    {"a bracket's fee to the total's place, finer than the amount's",
     with(price("1000.00000000001"), yuan),
     "服务类型：货物招标\n"
     "中标价：1000.00000000001 元\n"
     "计费金额：1000.00000000001 元\n"
     "  100万元以下部分：1000.00000000001 元 × 1.5% = 15.0000000000001 元\n"
     "合计：15.0000000000001 元\n"
     "应收服务费：15.0000000000001 元\n"
     "大写：人民币壹拾伍元整\n"},
    {"a part of one 分 above a bound", with(price("1000000.01"), yuan),
     "服务类型：货物招标\n"
     "中标价：1000000.01 元\n"
     "计费金额：1000000.01 元\n"
     "  100万元以下部分：1000000 元 × 1.5% = 15000 元\n"
     "  100万元至500万元部分：0.01 元 × 1.1% = 0.00011 元\n" // 0.0100000000093132
     "合计：15000.00011 元\n"
     "应收服务费：15000.00011 元\n"
     "大写：人民币壹万伍仟元整\n"},
    {"a fee of one yuan", with(with(price("100"), yuan), type(kWorks)),
     "服务类型：工程招标\n"
     "中标价：100 元\n"
     "计费金额：100 元\n"
     "  100万元以下部分：100 元 × 1% = 1 元\n"
     "合计：1 元\n"
     "应收服务费：1 元\n"
     "大写：人民币壹元整\n"},
    {"a fee far below half a 分", with(price("1e-20"), yuan),
     "服务类型：货物招标\n"
     "中标价：1e-20 元\n"
     "计费金额：1E-20 元\n"
     "  100万元以下部分：1E-20 元 × 1.5% = 1.5E-22 元\n"
     "合计：1.5E-22 元\n"
     "应收服务费：1.5E-22 元\n"
     "大写：人民币零元整\n"},
    {"a price not read ends after the price", price("abc"),
     "服务类型：货物招标\n"
     "中标价：abc 万元\n"},
    {"a rate not read ends after the price", with(price("100"), rate("8,30")),
     "服务类型：货物招标\n"
     "中标价：100 万元（美元，汇率：每100美元兑换人民币 8,30 元）\n"},
};

TEST(ExplainFee, EveryRowOfTheTable)
{
    FillFeeRates();
    for (const auto& row : kExplanations) {
        FeeExplanation explanation;
        CalculateFee(row.request, '.', &explanation);
        EXPECT_EQ(ExplainFee(explanation), row.text) << row.name;
    }
}

// The figure after "label" and before " 元" on a line, in 分 (fen) where it
// has at most two decimals; none otherwise.
std::optional<long long> fenAfter(const std::string& line, const std::string& label)
{
    const std::size_t start = line.find(label);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t from = start + label.size();
    const std::string figure = line.substr(from, line.find(' ', from) - from);
    const std::size_t point = figure.find('.');
    const std::string fraction = point == std::string::npos ? "" : figure.substr(point + 1);
    if (fraction.size() > 2)
        return std::nullopt;
    return std::stoll(figure.substr(0, point)) * 100 +
        (fraction.empty() ? 0 : std::stoll(fraction) * (fraction.size() == 1 ? 10 : 1));
}

// A price given to the 分: every part is shown to the 分 at most, and the
// shown parts add up to the shown amount.
TEST(ExplainFee, PartsOfAPriceInFenAddUpToTheAmount)
{
    FillFeeRates();
    const char* const prices[] = {"1000000.01",    "5000000.05",   "1234567.89",   "9999999.99",
                                  "10000000.3",    "50000000.07",  "100000000.01", "999999999.99",
                                  "1000000000.01", "2718281828.45"};
    for (const int type : {kGoods, kServices, kWorks}) {
        for (const char* price : prices) {
            FeeRequest request;
            request.PriceText = price;
            request.UnitIndex = 0;
            request.ServiceType = type;
            FeeExplanation explanation;
            CalculateFee(request, '.', &explanation);
            const std::string text = ExplainFee(explanation);
            std::istringstream lines(text);
            long long sum = 0;
            std::optional<long long> amount;
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("计费金额：", 0) == 0) {
                    amount = fenAfter(line, "计费金额：");
                } else if (line.rfind("  ", 0) == 0) {
                    const auto part = fenAfter(line, "部分：");
                    ASSERT_TRUE(part) << line;
                    sum += *part;
                }
            }
            ASSERT_TRUE(amount) << text;
            EXPECT_EQ(sum, *amount) << text;
        }
    }
}

TEST(ExplainFee, WritesWithTheSeparatorItIsGiven)
{
    FillFeeRates();
    FeeExplanation explanation;
    CalculateFee(with(price("100,5"), yuan), ',', &explanation);
    EXPECT_EQ(ExplainFee(explanation, ','),
              "服务类型：货物招标\n"
              "中标价：100,5 元\n"
              "计费金额：100,5 元\n"
              "  100万元以下部分：100,5 元 × 1,5% = 1,5075 元\n"
              "合计：1,5075 元\n"
              "应收服务费：1,5075 元\n"
              "大写：人民币壹元伍角壹分\n");
}

} // namespace
