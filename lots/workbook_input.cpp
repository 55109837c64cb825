/*
 * Opens an .xlsx input as a reader of records and makes the sink for an .xlsx answer. OpenWorkbook
 * turns away what it cannot read step by step, then builds a reader that loads the workbook's
 * styles and strings at once and its rows on demand. A ZipError while opening becomes the refusal;
 * one met later, while rows are read, ends the rows and is kept for failure().
 */
#include "lots/workbook_input.h"

#include "lots/messages.h"
#include "lots/shown_text.h"
#include "lots/workbook_reader.h"
#include "lots/workbook_start.h"
#include "lots/xlsx_answer.h"
#include "lots/zip_archive.h"

namespace {

// A part that cannot be read, said with what to do.
std::string refusalOf(const ZipError& error, const std::string& inputName)
{
    const std::string name = ShownText(inputName);
    // The limit is said in mebibytes: 1 << 30 bytes shifted right by 20 is 1024.
    if (error.kind() == ZipError::Kind::TooLarge)
        return Say(SheetMessage::WorkbookTooLarge,
                   {name, error.what(), std::to_string(kPartLimit >> 20)});
    // An error that names no part is reported as one of the archive's directory.
    const std::string part = *error.what() ? Say(SheetMessage::WorkbookPart, {error.what()})
                                           : Say(SheetMessage::ZipDirectory);
    return Say(SheetMessage::DamagedWorkbook, {name, part});
}

// The sheet's rows, with a part found damaged as it is read said as the
// reason reading stopped.
class CheckedWorkbookReader final : public RecordReader
{
public:
    CheckedWorkbookReader(RandomAccessSource& source, const std::optional<std::string>& sheet,
                          const std::string& inputName)
        : m_reader(source, sheet), m_inputName(inputName)
    { }

    bool next(CsvRecord& record, std::string& error) override
    {
        // After a failure the inner reader is not called again. Since next() also returns false at
        // the sheet's end, a caller must ask failure() to tell the two apart.
        if (m_failure)
            return false;
        try {
            return m_reader.next(record, error);
        } catch (const ZipError& zipError) {
            m_failure = refusalOf(zipError, m_inputName);
            return false;
        }
    }
    std::optional<std::string> failure() const override { return m_failure; }
    std::optional<std::string> sheetName() const override { return m_reader.sheetName(); }

private:
    WorkbookReader m_reader;
    std::string m_inputName;
    std::optional<std::string> m_failure;
};

// A zip archive that is not an .xlsx: an OpenDocument workbook has its
// mimetype first.
std::optional<std::string> otherArchive(ZipArchive& archive, const std::string& inputName)
{
    if (archive.has("xl/workbook.xml"))
        return std::nullopt;
    if (archive.has("mimetype"))
        return Say(SheetMessage::OpenDocumentWorkbook, {ShownText(inputName)});
    return Say(SheetMessage::DamagedWorkbook,
               {ShownText(inputName), Say(SheetMessage::WorkbookPart, {"xl/workbook.xml"})});
}

} // namespace

bool ReadsWorkbooks()
{
    return true;
}

std::unique_ptr<RecordReader> OpenWorkbook(Input& input, const std::string& inputName,
                                           const std::optional<std::string>& sheet,
                                           std::string& refusal)
{
    // Asked before random access, so an old workbook from a pipe is refused for its format, which
    // saving it to a file would not cure.
    if (StartsAsOle2(input)) {
        refusal = Say(SheetMessage::OldWorkbook, {ShownText(inputName)});
        return nullptr;
    }
    // A zip archive's directory is at its end, so a source that can only be read forwards will not
    // do.
    RandomAccessSource* source = input.randomAccess();
    if (!source) {
        refusal = Say(SheetMessage::WorkbookFromPipe, {ShownText(inputName)});
        return nullptr;
    }
    try {
        {
            // This archive is closed at the end of the block, before the reader opens its own on
            // the same source.
            ZipArchive archive(*source);
            if (const std::optional<std::string> other = otherArchive(archive, inputName)) {
                refusal = *other;
                return nullptr;
            }
        }
        // Built inside the try, because the constructor already reads several parts. A UsageError
        // for an unknown sheet is not caught here and reaches the caller.
        return std::make_unique<CheckedWorkbookReader>(*source, sheet, inputName);
    } catch (const ZipError& error) {
        refusal = refusalOf(error, inputName);
        return nullptr;
    }
}

std::unique_ptr<AnswerSink> MakeWorkbookAnswer(const std::string& path, const std::string& folder,
                                               bool withCapitals, char decimalSeparator)
{
    return std::make_unique<XlsxAnswerSink>(path, folder, withCapitals, decimalSeparator);
}
