// The messages of a sheet of lots and of one lot (not the window's, which
// stay its words), each in English and in Chinese, in the language the
// program chooses; and the formatting that every message of the program uses.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The language of the messages and of the help.
enum class Language { English, Chinese };

enum class SheetMessage {
    ListComma,
    ListOr,
    NotAChoice,
    TypeWord,
    UnitWord,
    CurrencyWord,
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
    NoHeaderFoundForWindow,
    NotInEncoding,
    HeaderUnitAgainstOption,
    RowUnitAgainstHeader,
    ColumnNotInHeader,
    IgnoredColumnHasWords,
    IgnoredColumnHasWordsForWindow,
    Workbook,
    CellUnitAgainstHeader,
    CellUnitAgainstUnitCell,
    CellUnitAgainstOption,
    TotalMissingFee,
    TotalMixedUnits,
    OldWorkbook,
    OpenDocumentWorkbook,
    DamagedWorkbook,
    ZipDirectory,
    WorkbookPart,
    WorkbookTooLarge,
    WorkbookFromPipe,
    NoSuchSheet,
    SheetOfCsv,
    ErrorValue,
    CannotRead,
    CannotWriteFile,
    BatchLinesSkipped,
    AnswerIsSheet,
    NoWorkbookAnswer,
    BatchCancelled,
    BatchProgress,
    BatchDone,
    BatchTypeFilledIn,
    BatchCurrencyFilledIn,
    BatchDiscountFilledIn,
    Count
};

// The language that Say writes in: English until the program chooses.
void SetMessageLanguage(Language language);
Language MessageLanguage();

// `pattern` with each "{N}" replaced by values[N].
std::string FormattedMessage(std::string_view pattern,
                             std::initializer_list<std::string_view> values);

// The message in the chosen language, each "{N}" replaced by values[N].
//   Say(SheetMessage::OnLine, {"3", "..."}) -> "line 3: ..." or "第 3 行：..."
std::string Say(SheetMessage message, std::initializer_list<std::string_view> values = {});
