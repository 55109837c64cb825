#include "fee/fee.h"
#include "fee/number_text.h"

#include <initializer_list>

namespace {

// Appends the pieces of one line. Plain strings, not a stream: the page's
// module would carry the streams' locale machinery for this alone.
void add(std::string& out, std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces)
        out += piece;
}

} // namespace

std::string ExplainFee(const FeeExplanation& explanation, char decimalSeparator)
{
    std::string out;
    const auto text = [decimalSeparator](const Extended& value) {
        return TextFromNumber(value, decimalSeparator);
    };
    const FeeRequest& request = explanation.Request;
    const std::string_view unit = kUnitNames[explanation.UnitFactor == 1 ? 0 : 1];
    add(out, {"服务类型：", kServiceTypeNames.at(std::size_t(request.ServiceType)), "\n"});
    add(out, {"中标价：", request.PriceText, " ", unit});
    if (const auto currency = explanation.Currency) {
        add(out,
            {"（", kCurrencyNames[*currency], "，", kRateCaptions[*currency], " ", request.RateText,
             " 元）"});
    }
    out += "\n";
    if (explanation.Stages.empty()) // ended before the tiered fee
        return out;

    add(out, {"计费金额：", text(explanation.Amount), " 元\n"});
    // A bracket below the top one entered is whole: its width and fee are
    // shown as they are. The top one's part is the amount less a bound, no
    // finer than the amount, and its fee no finer than the total: the bits of
    // a double below those places are no digits of the price.
    const FeeStage& top = explanation.Stages.front();
    const auto part = [&](const FeeStage& stage, const Extended& value, double whole) {
        if (&stage != &top)
            return text(value);
        return fee_detail::formatToPlaceOf(value, Extended(whole), decimalSeparator);
    };
    for (auto stage = explanation.Stages.rbegin(); stage != explanation.Stages.rend(); ++stage) {
        add(out,
            {"  ", kBracketNames[std::size_t(stage->Column)], "：",
             part(*stage, stage->Part, explanation.Amount), " 元 × ",
             text(Extended(stage->Rate) * 100),
             "% = ", part(*stage, stage->PartFee, explanation.TieredTotal), " 元\n"});
    }
    add(out, {"合计：", text(explanation.TieredTotal), " 元\n"});
    if (explanation.UnitFactor != 1)
        add(out, {"折合：", text(explanation.FeeInUnit), " ", kUnitNames[1], "\n"});
    if (explanation.DiscountAsked) {
        if (explanation.Discounted)
            add(out,
                {"优惠：按 ", request.DiscountText, "% 收取，", text(explanation.Fee), " ", unit,
                 "\n"});
        else
            add(out, {"优惠：折扣 ", request.DiscountText, " 无效，不予优惠\n"});
    }
    if (!explanation.FeeText)
        return out;
    add(out, {"应收服务费：", *explanation.FeeText, " ", unit, "\n"});
    if (const auto capitals =
            AmountInCapitals(*explanation.FeeText, explanation.UnitFactor, decimalSeparator))
        add(out, {"大写：", *capitals, "\n"});
    else if (explanation.Fee < 0)
        out += "大写：（负数金额无大写）\n";
    else
        out += "大写：（1万亿元及以上的金额无大写）\n";
    return out;
}
