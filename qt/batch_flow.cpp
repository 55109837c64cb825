#include "qt/batch_flow.h"

#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "lots/answer_name.h"
#include "lots/batch.h"
#include "lots/batch_notice.h"
#include "lots/messages.h"
#include "lots/watched_sink.h"
#include "lots/workbook_input.h"
#include "qt/qt_text.h"
#include "qt/sheet_files.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// The answer's sink and how it takes the named file's place.
struct AnswerTarget
{
    std::unique_ptr<AnswerSink> sink;
    std::unique_ptr<QTemporaryFile> workbook; // a workbook's new file, beside the answer
};

AnswerTarget openAnswer(const QString& answer, char separator)
{
    AnswerTarget target;
    if (!NamesWorkbook(answer.toStdString())) {
        target.sink = std::make_unique<SavedAnswer>(answer);
        return target;
    }
    const QFileInfo info(answer);
    target.workbook = std::make_unique<QTemporaryFile>(
        info.absolutePath() + QStringLiteral("/.zhongbiaofei-XXXXXX.xlsx"));
    if (!target.workbook->open())
        throw std::runtime_error(Say(SheetMessage::CannotWriteFile,
                                     {QDir::toNativeSeparators(answer).toStdString(),
                                      target.workbook->errorString().toStdString()}));
    target.workbook->close();
    target.sink = MakeWorkbookAnswer(target.workbook->fileName().toStdString(),
                                     info.absolutePath().toStdString(), false, separator);
    return target;
}

// Puts a workbook's new file in the answer's place (replacing what is there).
void install(AnswerTarget& target, const QString& answer)
{
    target.sink->finish();
    if (!target.workbook)
        return;
    // A new file is made for its owner alone: it takes the permissions of the
    // file it replaces, or those of a file the user saves.
    const QFileDevice::Permissions permissions = QFile::exists(answer)
        ? QFile::permissions(answer)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
            QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(target.workbook->fileName(), permissions);
    std::error_code error;
    std::filesystem::rename(target.workbook->fileName().toStdString(), answer.toStdString(), error);
    if (error)
        throw std::runtime_error(
            Say(SheetMessage::CannotWriteFile,
                {QDir::toNativeSeparators(answer).toStdString(), error.message()}));
}

// The batch on `sheet` into `answer`: the notice of what it came to. Runs
// on a thread of its own; every object it makes is its own.
std::string answerInto(const QString& sheet, const QString& answer, const LotValues& choices,
                       BatchProgress& progress)
{
    const char separator = UserDecimalSeparator();
    SheetFile source(sheet);
    Input input(source);
    CsvBatchOptions options;
    options.defaults = choices;
    options.decimalSeparator = separator;
    options.fromWindow = true;
    AnswerTarget target = openAnswer(answer, separator);
    WatchedSink watched(*target.sink, progress);
    std::vector<std::string> said;
    const BatchSummary summary =
        CalculateCsv(input, QDir::toNativeSeparators(sheet).toStdString(), std::nullopt, options,
                     watched, [&said](const std::string& message) { said.push_back(message); });
    if (!summary.refusal)
        install(target, answer);
    return BatchNotice(summary, QDir::toNativeSeparators(answer).toStdString(), choices, said);
}

QString sheetFilter()
{
    return QtText(kSheetFilesCaption) + QStringLiteral(" (") + QtText(kSheetFilePatterns) +
        QLatin1Char(')');
}

// The batch run on a thread of its own while the window's thread shows its
// progress beyond half a second and keeps painting; the window takes no
// input meanwhile. 取消 stops it before its next row.
std::string answerWithProgress(QWidget* window, const QString& sheet, const QString& answer,
                               const LotValues& choices)
{
    BatchProgress progress;
    std::future<std::string> work = std::async(std::launch::async, [&] {
        try {
            return answerInto(sheet, answer, choices, progress);
        } catch (const BatchCancelled&) {
            return Say(SheetMessage::BatchCancelled);
        }
    });
    // The window's controls take no input meanwhile (the window itself stays
    // enabled: its progress dialog, a window of its own, is its child).
    std::vector<QWidget*> disabled;
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->isEnabled()) {
            control->setEnabled(false);
            disabled.push_back(control);
        }
    }
    QProgressDialog dialog(window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QtText(kBatchItem).remove(QStringLiteral("…")));
    dialog.setCancelButtonText(QtText(kBatchCancelCaption));
    dialog.setRange(0, 0); // rows, not a share of the sheet: its length is not known
    // Shown from half a second on (its own minimum duration counts only the
    // changes of a value, which a range without an end has none of).
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    QTimer::singleShot(500, &dialog, [&dialog] { dialog.show(); });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        dialog.setLabelText(QString::fromStdString(
            Say(SheetMessage::BatchProgress, {std::to_string(progress.rows.load())})));
        // 取消 (its button, Escape, the window's close) cancels the dialog.
        if (dialog.wasCanceled())
            progress.cancelled = true;
        if (work.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    dialog.reset();
    for (QWidget* control : disabled)
        control->setEnabled(true);
    return work.get();
}

} // namespace

void BatchFlow::chooseSheet()
{
    const QString sheet = QFileDialog::getOpenFileName(
        m_window.parent, QtText(kBatchItem).remove(QStringLiteral("…")), QString(), sheetFilter());
    if (!sheet.isEmpty())
        answerSheet(sheet);
}

void BatchFlow::answerSheet(const QString& sheet)
{
    SetMessageLanguage(Language::Chinese);
    const QString answer = QFileDialog::getSaveFileName(
        m_window.parent, QtText(kBatchSaveTitle),
        QString::fromStdString(ProposedAnswerName(sheet.toStdString())), sheetFilter());
    if (answer.isEmpty())
        return;
    if (QFileInfo(answer).canonicalFilePath() == QFileInfo(sheet).canonicalFilePath()) {
        m_window.showNotice(QString::fromStdString(Say(SheetMessage::AnswerIsSheet)));
        return;
    }
    std::string notice;
    try {
        notice = answerWithProgress(m_window.parent, sheet, answer, m_window.choices());
    } catch (const std::exception& error) {
        // A sheet that cannot be read, an answer that cannot be written:
        // the sheet is only read, and the old answer stays where it was.
        notice = error.what();
    }
    m_window.showNotice(QString::fromStdString(notice));
}
