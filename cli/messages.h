// The command line's own messages (not the window's, which stay its words),
// each in English and in Chinese, in the language of the help.
#pragma once

#include "cli/usage_text.h"

#include <initializer_list>
#include <string>
#include <string_view>

enum class Message {
    UsageHint,
    UnknownOption,
    AmbiguousOption,
    MoreThanOnePrice,
    TakesNoValue,
    NeedsValue,
    BadSeparator,
    BadEncoding,
    ListComma,
    ListOr,
    PriceAndCsv,
    ExplainAndCsv,
    EncodingWithoutCsv,
    CapitalsWithoutCsv,
    NoPrice,
    NotAChoice,
    TypeWord,
    UnitWord,
    CurrencyWord,
    StandardInput,
    CannotRead,
    CannotWrite,
    InternalError,
    InternalErrorWhy,
    OnLine,
    QuoteNotClosed,
    RecordTooLong,
    AfterClosingQuote,
    QuoteInsideField,
    FieldCount,
    NoHeaderLine,
    HeaderHasNul,
    ColumnTwice,
    NoHeaderFound,
    NotInEncoding,
    HeaderUnitAgainstOption,
    RowUnitAgainstHeader,
    BadColumnOption,
    ColumnOptionTwice,
    ColumnWithoutCsv,
    ColumnNotInHeader,
    IgnoredColumnHasWords,
    Workbook,
    CellUnitAgainstHeader,
    CellUnitAgainstUnitCell,
    CellUnitAgainstOption,
    TotalMissingFee,
    TotalMixedUnits,
    Count
};

// The language that Say writes in: English until the program chooses.
void SetMessageLanguage(HelpLanguage language);
HelpLanguage MessageLanguage();

// The message in the chosen language, each "{N}" replaced by values[N].
//   Say(Message::OnLine, {"3", "..."}) -> "line 3: ..." or "第 3 行：..."
std::string Say(Message message, std::initializer_list<std::string_view> values = {});
