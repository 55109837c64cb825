/*
 * Builds the notice as one string that grows sentence by sentence. A refusal stands in for
 * everything else; otherwise the counts come first, then the window's choices that filled a gap in
 * the header, then the skipped lines.
 */
#include "lots/batch_notice.h"

#include "fee/fee.h"
#include "lots/choices.h"
#include "lots/messages.h"

namespace {

// The window's caption of a choice that the options name.
std::string captionOf(const std::optional<std::string>& option,
                      std::optional<int> (*parse)(std::string_view), const auto& captions)
{
    // An unset option and a word the parser does not know both end as an empty caption, which
    // `fill` then leaves out of the notice.
    const std::optional<int> index = option ? parse(*option) : std::nullopt;
    return index ? std::string(captions[std::size_t(*index)]) : std::string();
}

} // namespace

std::string BatchNotice(const BatchSummary& summary, const std::string& answerName,
                        const LotValues& choices, const std::vector<std::string>& skipped)
{
    if (summary.refusal)
        return *summary.refusal;
    std::string notice =
        Say(SheetMessage::BatchDone,
            {std::to_string(summary.lots), std::to_string(summary.lotsWithMessage), answerName});
    // Adds nothing when the header has the column or the value is empty. Chinese sentences follow
    // each other directly; the others get a space between them.
    const auto fill = [&](CsvColumn column, SheetMessage message, const std::string& value) {
        if (!summary.columns[column] && !value.empty())
            notice += (MessageLanguage() == Language::Chinese ? "" : " ") + Say(message, {value});
    };
    fill(kTypeColumn, SheetMessage::BatchTypeFilledIn,
         captionOf(choices.Type, ParseServiceType, kServiceTypeNames));
    // Renminbi, the window's first currency, goes without saying.
    if (choices.Currency && ParseCurrency(*choices.Currency).value_or(0) != 0)
        fill(kCurrencyColumn, SheetMessage::BatchCurrencyFilledIn,
             captionOf(choices.Currency, ParseCurrency, kCurrencyNames));
    // The discount is text, not one of a list, so it needs no caption.
    if (choices.Discount)
        fill(kDiscountColumn, SheetMessage::BatchDiscountFilledIn, *choices.Discount);
    if (!skipped.empty())
        notice +=
            Say(SheetMessage::BatchLinesSkipped, {std::to_string(skipped.size()), skipped.front()});
    return notice;
}
