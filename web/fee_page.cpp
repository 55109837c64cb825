// What the page asks of the fee library: one calculation from the form's
// inputs, and the texts the form shows that the library holds. Plain C
// functions, so that the page calls them without a binding layer; a returned
// text lives until the next call.
#include "common/application_title.h"
#include "common/pasted_cell.h"
#include "fee/fee.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>

namespace {

std::string answer;

const char* Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void FormCreate()
{
    FillFeeRates();
}

// The outcome as lines, each tagged by its first character: "N" a notice to
// show, "E" the message of an error that ended the calculation, "F" the new
// text of the fee box, and after it "X" each line of how that fee was reached
// (ExplainFee). `userDecimalSeparator` is the browser's decimal separator, as its
// language writes it.
EMSCRIPTEN_KEEPALIVE const char* CalculateFeeText(const char* priceText, int unitIndex,
                                                  int serviceType, int currencyIndex,
                                                  const char* rateText, int discountIndex,
                                                  const char* discountText,
                                                  const char* userDecimalSeparator)
{
    const FeeRequest request {priceText, unitIndex,     serviceType, currencyIndex,
                              rateText,  discountIndex, discountText};
    std::string text;
    try {
        const char separator = DecimalSeparatorFor(userDecimalSeparator);
        FeeExplanation explanation;
        const FeeOutcome outcome = CalculateFee(request, separator, &explanation);
        for (const std::string& message : outcome.Messages)
            text += "N" + message + "\n";
        if (outcome.FeeText) {
            text += "F" + *outcome.FeeText + "\n";
            const std::string explained = ExplainFee(explanation, separator);
            for (std::size_t start = 0, end; start < explained.size(); start = end + 1) {
                end = explained.find('\n', start);
                text += "X" + explained.substr(start, end - start) + "\n";
            }
        }
    } catch (const std::exception& error) {
        text = "E" + std::string(error.what()) + "\n";
    }
    return Answer(std::move(text));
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
