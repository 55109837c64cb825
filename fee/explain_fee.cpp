#include "fee/fee.h"

#include <sstream>

std::string ExplainFee(const FeeExplanation& explanation, char decimalSeparator)
{
    std::ostringstream out;
    const auto text = [decimalSeparator](const Extended& value) {
        return TextFromNumber(value, decimalSeparator);
    };
    const FeeRequest& request = explanation.Request;
    const std::string_view unit = kUnitNames[explanation.UnitFactor == 1 ? 0 : 1];
    out << "服务类型：" << kServiceTypeNames.at(std::size_t(request.ServiceType)) << "\n";
    out << "中标价：" << request.PriceText << " " << unit;
    if (const auto currency = explanation.Currency) {
        out << "（" << kCurrencyNames[*currency] << "，" << kRateCaptions[*currency] << " "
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
    if (explanation.UnitFactor != 1)
        out << "折合：" << text(explanation.FeeInUnit) << " " << kUnitNames[1] << "\n";
    if (explanation.DiscountAsked) {
        if (explanation.Discounted)
            out << "优惠：按 " << request.DiscountText << "% 收取，" << text(explanation.Fee) << " "
                << unit << "\n";
        else
            out << "优惠：折扣 " << request.DiscountText << " 无效，不予优惠\n";
    }
    if (!explanation.FeeText)
        return out.str();
    out << "应收服务费：" << *explanation.FeeText << " " << unit << "\n";
    if (const auto capitals = AmountInCapitals(explanation.Fee, explanation.UnitFactor))
        out << "大写：" << *capitals << "\n";
    else if (explanation.Fee < 0)
        out << "大写：（负数金额无大写）\n";
    else
        out << "大写：（1万亿元及以上的金额无大写）\n";
    return out.str();
}
