#include "fee/fee.h"

#include <array>
#include <sstream>

namespace {

// The brackets as the schedule names them.
constexpr std::array<const char*, kBracketCount> kBracketNames {
    "100万元以下部分",        "100万元至500万元部分", "500万元至1000万元部分",
    "1000万元至5000万元部分", "5000万元至1亿元部分",  "1亿元至10亿元部分",
    "10亿元以上部分"};

} // namespace

std::string ExplainFee(const FeeRequest& request, const FeeExplanation& explanation,
                       const std::optional<std::string>& feeText, char decimalSeparator)
{
    std::ostringstream out;
    const auto text = [decimalSeparator](const Extended& value) {
        return TextFromNumber(value, decimalSeparator);
    };
    const std::string_view unit = kUnitNames[request.UnitIndex == 0 ? 0 : 1];
    out << "服务类型：" << kServiceTypeNames.at(std::size_t(request.ServiceType)) << "\n";
    out << "中标价：" << request.PriceText << " " << unit;
    if (request.CurrencyIndex != 0) {
        const std::size_t currency = request.CurrencyIndex == 2 ? 2 : 1;
        out << "（" << kCurrencyNames[currency] << "，" << kRateCaptions[currency] << " "
            << request.RateText << " 元）";
    }
    out << "\n";
    if (explanation.Stages.empty()) // ended before the tiered fee
        return out.str();

    out << "计费金额：" << text(explanation.Amount) << " 元\n";
    for (auto stage = explanation.Stages.rbegin(); stage != explanation.Stages.rend(); ++stage) {
        out << "  " << kBracketNames[std::size_t(stage->Column)] << "：" << text(stage->Part)
            << " 元 × " << text(Extended(stage->Rate) * 100) << "% = " << text(stage->PartFee)
            << " 元\n";
    }
    out << "合计：" << text(explanation.TieredTotal) << " 元\n";
    if (request.UnitIndex != 0)
        out << "折合：" << text(explanation.FeeInUnit) << " " << kUnitNames[1] << "\n";
    if (request.DiscountIndex == 1) {
        if (explanation.Discounted)
            out << "优惠：按 " << request.DiscountText << "% 收取，" << text(explanation.Fee) << " "
                << unit << "\n";
        else
            out << "优惠：折扣 " << request.DiscountText << " 无效，不予优惠\n";
    }
    if (feeText)
        out << "应收服务费：" << *feeText << " " << unit << "\n";
    return out.str();
}
