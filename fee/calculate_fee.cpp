#include "fee/fee.h"
#include "fee/floating_point_guard.h"
#include "fee/number_text.h"
#include "fee/tiered_fee.h"

namespace {

using fee_detail::FloatingPointGuard;
using fee_detail::settle;

// value stored to a double; false when the store, or an operation since the
// step began, overflowed or was invalid.
bool storeChecked(Extended value, double& stored)
{
    stored = value.toDouble();
    settle(stored);
    return !FloatingPointGuard::failed();
}

// Reads a text inside a guarded step; false when it is rejected.
bool readNumber(std::string_view text, char decimalSeparator, Extended& value)
{
    FloatingPointGuard::clear();
    if (!fee_detail::parseNumber(text, decimalSeparator, value))
        return false;
    settle(value);
    return !FloatingPointGuard::failed();
}

// factor * amount / 100 in one extended expression, stored to a double;
// false when the text is rejected or the result overflows.
bool applyPercentage(std::string_view factorText, char decimalSeparator, double& amount)
{
    Extended factor;
    if (!readNumber(factorText, decimalSeparator, factor))
        return false;
    return storeChecked(factor * amount / 100, amount);
}

} // namespace

int UnitFactor(int unitIndex)
{
    return unitIndex == 0 ? 1 : 10000;
}

namespace {

// What a calculation records of its way: nothing, or all of it into an
// explanation. One computation serves both; the plain one pays nothing.
struct RecordNothing
{
    void unit(int) { }
    void currency(std::size_t) { }
    void amount(double) { }
    void stage(const FeeStage&) { }
    void tieredTotal(double) { }
    void feeInUnit(double) { }
    void discountAsked() { }
    void discounted() { }
    void fee(double, const std::string&) { }
};

struct RecordExplanation
{
    FeeExplanation& explanation;

    void unit(int factor) { explanation.UnitFactor = factor; }
    void currency(std::size_t index) { explanation.Currency = index; }
    void amount(double value) { explanation.Amount = value; }
    void stage(const FeeStage& stage) { explanation.Stages.push_back(stage); }
    void tieredTotal(double value) { explanation.TieredTotal = value; }
    void feeInUnit(double value) { explanation.FeeInUnit = value; }
    void discountAsked() { explanation.DiscountAsked = true; }
    void discounted() { explanation.Discounted = true; }
    void fee(double value, const std::string& text)
    {
        explanation.Fee = value;
        explanation.FeeText = text;
    }
};

template<typename Record>
FeeOutcome calculate(const FeeRequest& request, char decimalSeparator, Record record)
{
    FloatingPointGuard guard;
    FeeOutcome outcome;

    // The unit and the currency as the request chose them; any index but 2
    // of a foreign currency is the dollar.
    const int factor = UnitFactor(request.UnitIndex);
    record.unit(factor);
    const bool converted = request.CurrencyIndex != 0;
    if (converted)
        record.currency(request.CurrencyIndex == 2 ? 2 : 1);

    Extended priceValue;
    double price;
    if (!readNumber(request.PriceText, decimalSeparator, priceValue) ||
        !storeChecked(priceValue, price)) {
        outcome.Messages.emplace_back(kPriceMessage);
        return outcome;
    }

    double amount;
    FloatingPointGuard::clear(price);
    if (!storeChecked(Extended(factor) * price, amount))
        throw EOverflow();

    if (converted && !applyPercentage(request.RateText, decimalSeparator, amount)) {
        outcome.Messages.emplace_back(kRateMessage);
        return outcome;
    }

    record.amount(amount);
    double fee = fee_detail::runTieredFee(
        amount, request.ServiceType, [&record](const FeeStage& stage) { record.stage(stage); });
    record.tieredTotal(fee);
    fee = (Extended(fee) / factor).toDouble();
    record.feeInUnit(fee);

    if (request.DiscountIndex == 1) {
        record.discountAsked();
        double discounted = fee;
        if (applyPercentage(request.DiscountText, decimalSeparator, discounted)) {
            fee = discounted;
            record.discounted();
        } else {
            outcome.Messages.emplace_back(kDiscountMessage);
        }
    }

    outcome.FeeText = fee_detail::formatNumber(fee, decimalSeparator);
    record.fee(fee, *outcome.FeeText);
    return outcome;
}

} // namespace

FeeOutcome CalculateFee(const FeeRequest& request, char decimalSeparator,
                        FeeExplanation* explanation)
{
    if (!explanation)
        return calculate(request, decimalSeparator, RecordNothing());
    *explanation = FeeExplanation();
    explanation->Request = request;
    return calculate(request, decimalSeparator, RecordExplanation {*explanation});
}
