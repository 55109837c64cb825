/*
 * Refuses each workbook and offers no workbook answer, so callers must expect null from both
 * functions; an OLE2 file still gets its own message, as its format is the first obstacle.
 */
#include "lots/workbook_input.h"

#include "lots/messages.h"
#include "lots/shown_text.h"
#include "lots/workbook_start.h"

bool ReadsWorkbooks()
{
    return false;
}

std::unique_ptr<RecordReader> OpenWorkbook(Input& input, const std::string& inputName,
                                           const std::optional<std::string>&, std::string& refusal)
{
    refusal = Say(StartsAsOle2(input) ? SheetMessage::OldWorkbook : SheetMessage::Workbook,
                  {ShownText(inputName)});
    return nullptr;
}

std::unique_ptr<AnswerSink> MakeWorkbookAnswer(const std::string&, const std::string&, bool, char)
{
    return nullptr;
}
