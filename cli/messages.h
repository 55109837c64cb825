// The command line's own messages (its options, its files, its errors), each
// in English and in Chinese, in the language of the help; those of a sheet
// and of a lot are the batch's (lots/messages.h).
#pragma once

#include "lots/messages.h"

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
    PriceAndCsv,
    ExplainAndCsv,
    EncodingWithoutCsv,
    CapitalsWithoutCsv,
    NoPrice,
    StandardInput,
    CannotWrite,
    InternalError,
    InternalErrorWhy,
    BadColumnOption,
    ColumnOptionTwice,
    ColumnWithoutCsv,
    SheetWithoutCsv,
    OutputWithoutCsv,
    OutputIsInput,
    NoWorkbookOutput,
    Count
};

// The message in the chosen language (MessageLanguage), each "{N}" replaced
// by values[N].
std::string Say(Message message, std::initializer_list<std::string_view> values = {});
