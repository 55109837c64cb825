// What the page asks of the fee library: one calculation from the form's
// inputs, and the texts the form shows that the library holds. Plain C
// functions, so that the page calls them without a binding layer; a returned
// text lives until the next call that makes one.
#include "common/application_title.h"
#include "common/pasted_cell.h"
#include "fee/fee.h"
#include "web/page_request.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <string>

namespace {

std::string answer;
// What the request's calculation came to.
FeeOutcome outcome;
std::string explanation;
std::optional<std::string> error;

const char* Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

FeeRequest& PageRequest()
{
    static FeeRequest request;
    return request;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void FormCreate()
{
    FillFeeRates();
}

// The page's request, set field by field under FeeRequest's own names, then
// calculated; the outcome's parts are read back one by one.
EMSCRIPTEN_KEEPALIVE void SetPriceText(const char* text)
{
    PageRequest().PriceText = text;
}
EMSCRIPTEN_KEEPALIVE void SetUnitIndex(int index)
{
    PageRequest().UnitIndex = index;
}
EMSCRIPTEN_KEEPALIVE void SetServiceType(int index)
{
    PageRequest().ServiceType = index;
}
EMSCRIPTEN_KEEPALIVE void SetCurrencyIndex(int index)
{
    PageRequest().CurrencyIndex = index;
}
EMSCRIPTEN_KEEPALIVE void SetRateText(const char* text)
{
    PageRequest().RateText = text;
}
EMSCRIPTEN_KEEPALIVE void SetDiscountIndex(int index)
{
    PageRequest().DiscountIndex = index;
}
EMSCRIPTEN_KEEPALIVE void SetDiscountText(const char* text)
{
    PageRequest().DiscountText = text;
}

// Calculates the request with the browser's decimal separator, as its
// language writes it.
EMSCRIPTEN_KEEPALIVE void CalculateRequest(const char* userDecimalSeparator)
{
    outcome = {};
    explanation.clear();
    error.reset();
    try {
        const char separator = DecimalSeparatorFor(userDecimalSeparator);
        FeeExplanation steps;
        outcome = CalculateFee(PageRequest(), separator, &steps);
        if (outcome.FeeText)
            explanation = ExplainFee(steps, separator);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
}

// The notices to show, in order (FeeOutcome::Messages).
EMSCRIPTEN_KEEPALIVE int NoticeCount()
{
    return int(outcome.Messages.size());
}
EMSCRIPTEN_KEEPALIVE const char* Notice(int index)
{
    return outcome.Messages.at(std::size_t(index)).c_str();
}
// The new text of the fee box, or null where the box keeps its text.
EMSCRIPTEN_KEEPALIVE const char* FeeText()
{
    return outcome.FeeText ? outcome.FeeText->c_str() : nullptr;
}
// How that fee was reached (ExplainFee), lines ended by LF.
EMSCRIPTEN_KEEPALIVE const char* Explanation()
{
    return explanation.c_str();
}
// The message of an error that ended the calculation, or null.
EMSCRIPTEN_KEEPALIVE const char* ErrorMessage()
{
    return error ? error->c_str() : nullptr;
}

// What a paste of `clipboard` puts into the box `box` (PasteBox: 0 the
// price, 1 the rate, 2 the discount) under the unit `unitIndex` (PastedText),
// for the browser's decimal separator.
EMSCRIPTEN_KEEPALIVE const char*
PastedCellText(const char* clipboard, const char* userDecimalSeparator, int box, int unitIndex)
{
    return Answer(
        PastedText(clipboard, DecimalSeparatorFor(userDecimalSeparator), PasteBox(box), unitIndex));
}

// The text of an error report for an error's message.
EMSCRIPTEN_KEEPALIVE const char* ReportText(const char* message)
{
    return Answer(WithPeriod(message));
}

EMSCRIPTEN_KEEPALIVE const char* ApplicationTitle()
{
    return kApplicationTitle.data();
}

} // extern "C"
