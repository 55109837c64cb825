/*
 * Turns the optional texts of a lot into a FeeRequest, then runs the fee calculation and sorts its
 * outcome into a fee, a message and a status. MakeRequest throws InvalidChoice for a word it
 * cannot match, before anything is calculated. CalculateLot turns an overflow into a result of its
 * own; other exceptions pass through to the caller.
 */
#include "lots/lot.h"

#include "lots/choices.h"
#include "lots/exit_status.h"
#include "lots/messages.h"
#include "lots/shown_text.h"

#include <utility>

namespace {

// The fallback serves only a value that is absent; one that is present but not recognised throws,
// even if it is empty and the parser refuses it.
int choice(const std::optional<std::string>& value, std::optional<int> (*parse)(std::string_view),
           int fallback, SheetMessage what)
{
    if (!value)
        return fallback;
    if (const std::optional<int> index = parse(*value))
        return *index;
    throw InvalidChoice(Say(SheetMessage::NotAChoice, {Say(what), ShownText(*value)}));
}

} // namespace

FeeRequest MakeRequest(LotValues values)
{
    FeeRequest request;
    if (values.Price)
        request.PriceText = std::move(*values.Price);
    request.ServiceType =
        choice(values.Type, ParseServiceType, request.ServiceType, SheetMessage::TypeWord);
    request.UnitIndex = choice(values.Unit, ParseUnit, request.UnitIndex, SheetMessage::UnitWord);
    request.CurrencyIndex =
        choice(values.Currency, ParseCurrency, request.CurrencyIndex, SheetMessage::CurrencyWord);
    // The currency must be settled before this, since its index picks the preset rate.
    if (values.Rate)
        request.RateText = std::move(*values.Rate);
    else
        request.RateText = kRatePresets[request.CurrencyIndex];
    if (values.Discount) {
        request.DiscountIndex = 1;
        request.DiscountText = std::move(*values.Discount);
    }
    return request;
}

LotResult CalculateLot(const FeeRequest& request, char decimalSeparator,
                       FeeExplanation* explanation)
{
    LotResult result;
    try {
        const FeeOutcome outcome = CalculateFee(request, decimalSeparator, explanation);
        // Only the first message is kept, and it may accompany a fee: the status depends on the
        // fee alone.
        if (!outcome.Messages.empty())
            result.Message = outcome.Messages.front();
        result.Fee = outcome.FeeText;
        result.Status = outcome.FeeText ? kFeeStatus : kMessageStatus;
    } catch (const EOverflow& error) {
        // The window's error report.
        result.Message = WithPeriod(error.what());
        result.Status = kOverflowStatus;
    }
    return result;
}
