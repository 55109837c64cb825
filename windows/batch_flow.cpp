#include "windows/batch_flow.h"

#include "common/user_decimal_separator.h"
#include "common/windows/same_file.h"
#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "lots/answer_name.h"
#include "lots/batch.h"
#include "lots/batch_notice.h"
#include "lots/messages.h"
#include "lots/watched_sink.h"
#include "lots/workbook_input.h"
#include "windows/other_windows_disabled.h"
#include "windows/sheet_files.h"
#include "windows/tprogressform.h"

#include <commdlg.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A path as long as Windows takes one.
constexpr DWORD kPathLength = 32768;
// The progress window comes up once the batch has run this long.
constexpr ULONGLONG kProgressAfterMs = 500;

std::wstring wide(std::string_view text)
{
    return WideFromUtf8(text);
}

// 批量计算 without its ellipsis: the open dialog's and the progress window's caption.
std::wstring batchTitle()
{
    std::string title(kBatchItem);
    title.erase(title.rfind("…"));
    return wide(title);
}

// "表格文件 (*.csv *.xlsx *.txt)", then its patterns as the dialogs take them.
std::wstring sheetFilter()
{
    std::wstring patterns = wide(kSheetFilePatterns);
    std::wstring filter = wide(kSheetFilesCaption) + L" (" + patterns + L")";
    for (wchar_t& c : patterns)
        if (c == L' ')
            c = L';';
    filter += L'\0' + patterns + L'\0';
    return filter;
}

OPENFILENAMEW fileDialog(HWND owner, std::vector<wchar_t>& path, const std::wstring& filter,
                         const std::wstring& title)
{
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    return dialog;
}

// The sheet's bytes read so far, for the progress bar's share.
class CountedSheet : public SheetFile
{
public:
    CountedSheet(const std::wstring& path, std::atomic<std::uint64_t>& read)
        : SheetFile(path), m_read(read)
    { }
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override
    {
        const std::size_t count = SheetFile::readAt(offset, data, size);
        m_read.fetch_add(count, std::memory_order_relaxed);
        return count;
    }

private:
    std::atomic<std::uint64_t>& m_read;
};

// The answer's sink: CSV, or a workbook written into a new file beside it.
struct AnswerTarget
{
    std::unique_ptr<NewFileBeside> workbook;
    std::unique_ptr<AnswerSink> sink;
};

AnswerTarget openAnswer(const std::wstring& answer, char separator)
{
    AnswerTarget target;
    if (!NamesWorkbook(Utf8FromWide(answer))) {
        target.sink = std::make_unique<CsvAnswerFile>(answer);
        return target;
    }
    target.workbook = std::make_unique<NewFileBeside>(answer);
    target.sink = MakeWorkbookAnswer(Utf8FromWide(target.workbook->path()),
                                     Utf8FromWide(target.workbook->folder()), false, separator);
    if (!target.sink)
        throw std::runtime_error(Say(SheetMessage::NoWorkbookAnswer));
    return target;
}

struct Work
{
    std::wstring sheet, answer;
    LotValues choices;
    BatchProgress progress;
    std::atomic<std::uint64_t> bytesRead {0};
    std::atomic<std::uint64_t> sheetSize {0};
    std::string notice; // once it is done
};

// The batch on the sheet into the answer: the notice of what it came to.
// Runs on a thread of its own; every object it makes is its own.
std::string answerInto(Work& work)
{
    const char separator = UserDecimalSeparator();
    CountedSheet source(work.sheet, work.bytesRead);
    work.sheetSize = source.size();
    Input input(source);
    CsvBatchOptions options;
    options.defaults = work.choices;
    options.decimalSeparator = separator;
    options.fromWindow = true;
    AnswerTarget target = openAnswer(work.answer, separator);
    WatchedSink watched(*target.sink, work.progress);
    std::vector<std::string> said;
    const BatchSummary summary =
        CalculateCsv(input, Utf8FromWide(work.sheet), std::nullopt, options, watched,
                     [&said](const std::string& message) { said.push_back(message); });
    if (!summary.refusal) {
        target.sink->finish();
        if (target.workbook)
            target.workbook->install();
    }
    return BatchNotice(summary, Utf8FromWide(work.answer), work.choices, said);
}

void runBatch(Work& work)
{
    try {
        work.notice = answerInto(work);
    } catch (const BatchCancelled&) {
        work.notice = Say(SheetMessage::BatchCancelled);
    } catch (const std::exception& error) {
        // A sheet that cannot be read, an answer that cannot be written:
        // the sheet is only read, and the old answer stays where it was.
        work.notice = error.what();
    }
}

int shareRead(const Work& work)
{
    const std::uint64_t size = work.sheetSize.load(), read = work.bytesRead.load();
    return size == 0 ? 0 : int(std::min<std::uint64_t>(read, size) * 1000 / size);
}

// Runs the batch on a thread of its own while this one dispatches the
// messages: the windows keep painting, and take no input meanwhile (every
// window of the program is disabled). From half a second on the progress
// window shows how far it is; 取消 stops the batch before its next row.
// A quit asked for meanwhile stops it too, and goes on to the main loop.
void answerWithProgress(HWND owner, Work& work)
{
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!done)
        throw std::runtime_error(SystemErrorText(GetLastError()));
    std::thread batch([&work, done] {
        runBatch(work);
        SetEvent(done);
    });
    const OtherWindowsDisabled others(owner);
    EnableWindow(owner, FALSE);
    TProgressForm box(owner, batchTitle(), wide(kBatchCancelCaption));
    const ULONGLONG start = GetTickCount64();
    bool shown = false, quit = false;
    int quitCode = 0;
    while (MsgWaitForMultipleObjects(1, &done, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = int(message.wParam);
            } else if (!box.handleKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (!shown && GetTickCount64() - start >= kProgressAfterMs) {
            box.show();
            shown = true;
        }
        if (shown)
            box.setProgress(
                wide(Say(SheetMessage::BatchProgress, {std::to_string(work.progress.rows.load())})),
                shareRead(work));
        if (box.cancelled() || quit)
            work.progress.cancelled = true;
    }
    batch.join();
    CloseHandle(done);
    // The owner is enabled before the box goes, so that the activation returns there.
    EnableWindow(owner, TRUE);
    if (quit)
        PostQuitMessage(quitCode);
}

// The extension of `path` after its last dot, for the save dialog to add to
// a name typed without one.
std::wstring extensionOf(const std::wstring& path)
{
    const std::size_t dot = path.rfind(L'.'), slash = path.find_last_of(L"/\\");
    return dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)
        ? std::wstring()
        : path.substr(dot + 1);
}

// The refusal of a sheet that this build cannot read (a workbook, where it
// reads none), or of one that cannot be read at all: said before the answer's
// name is asked for.
std::optional<std::string> refusalBeforeSaving(const std::wstring& sheet)
{
    if (ReadsWorkbooks())
        return std::nullopt;
    try {
        SheetFile file(sheet);
        Input input(file);
        std::string refusal;
        if (StartsAsWorkbook(input) &&
            !OpenWorkbook(input, Utf8FromWide(sheet), std::nullopt, refusal))
            return refusal;
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

} // namespace

void BatchFlow::chooseSheet()
{
    std::vector<wchar_t> path(kPathLength, L'\0');
    const std::wstring filter = sheetFilter(), title = batchTitle();
    OPENFILENAMEW dialog = fileDialog(m_window.owner, path, filter, title);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (GetOpenFileNameW(&dialog))
        answerSheet(path.data());
}

void BatchFlow::answerSheet(const std::wstring& sheet)
{
    SetMessageLanguage(Language::Chinese);
    if (const std::optional<std::string> refusal = refusalBeforeSaving(sheet))
        return m_window.showNotice(*refusal);
    std::vector<wchar_t> path(kPathLength, L'\0');
    const std::wstring proposed = wide(ProposedAnswerName(Utf8FromWide(sheet)));
    proposed.copy(path.data(), std::min<std::size_t>(proposed.size(), path.size() - 1));
    const std::wstring filter = sheetFilter(), title = wide(kBatchSaveTitle);
    const std::wstring extension = extensionOf(proposed);
    OPENFILENAMEW dialog = fileDialog(m_window.owner, path, filter, title);
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    if (!GetSaveFileNameW(&dialog))
        return;
    Work work;
    work.sheet = sheet;
    work.answer = path.data();
    if (SameFile(work.answer, sheet))
        return m_window.showNotice(Say(SheetMessage::AnswerIsSheet));
    work.choices = m_window.choices();
    answerWithProgress(m_window.owner, work);
    m_window.showNotice(work.notice);
}
