#include "qt/batch_flow.h"

#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "lots/batch.h"
#include "lots/batch_notice.h"
#include "lots/messages.h"
#include "lots/usage_error.h"
#include "lots/workbook_input.h"
#include "qt/qt_text.h"
#include "qt/sheet_files.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

bool isWorkbookName(const QString& path)
{
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

// The answer's sink and how it takes the named file's place.
struct AnswerTarget
{
    std::unique_ptr<AnswerSink> sink;
    std::unique_ptr<QTemporaryFile> workbook; // a workbook's new file, beside the answer
};

AnswerTarget openAnswer(const QString& answer, char separator)
{
    AnswerTarget target;
    if (!isWorkbookName(answer)) {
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
    std::error_code error;
    std::filesystem::rename(target.workbook->fileName().toStdString(), answer.toStdString(), error);
    if (error)
        throw std::runtime_error(
            Say(SheetMessage::CannotWriteFile,
                {QDir::toNativeSeparators(answer).toStdString(), error.message()}));
}

// The batch on `sheet` into `answer`: the notice of what it came to.
std::string answerInto(const QString& sheet, const QString& answer, const LotValues& choices)
{
    const char separator = UserDecimalSeparator();
    SheetFile source(sheet);
    Input input(source);
    CsvBatchOptions options {choices, {}, separator, false, std::nullopt, true};
    AnswerTarget target = openAnswer(answer, separator);
    std::vector<std::string> said;
    const BatchSummary summary = CalculateCsv(
        input, QDir::toNativeSeparators(sheet).toStdString(), std::nullopt, options, *target.sink,
        [&said](const std::string& message) { said.push_back(message); });
    if (!summary.refusal)
        install(target, answer);
    return BatchNotice(summary, QDir::toNativeSeparators(answer).toStdString(), choices, said);
}

QString sheetFilter()
{
    return QStringLiteral("表格文件 (*.csv *.xlsx *.txt)");
}

} // namespace

QString ProposedAnswerName(const QString& sheet)
{
    const QFileInfo info(sheet);
    const QString suffix = info.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("csv")
        : info.suffix();
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
        QStringLiteral("（服务费）") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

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
    const QString answer = QFileDialog::getSaveFileName(m_window.parent, QtText(kBatchSaveTitle),
                                                        ProposedAnswerName(sheet), sheetFilter());
    if (answer.isEmpty())
        return;
    if (QFileInfo(answer).canonicalFilePath() == QFileInfo(sheet).canonicalFilePath()) {
        m_window.showNotice(QString::fromStdString(Say(SheetMessage::AnswerIsSheet)));
        return;
    }
    std::string notice;
    try {
        notice = answerInto(sheet, answer, m_window.choices());
    } catch (const std::exception& error) {
        // A sheet that cannot be read, an answer that cannot be written:
        // the sheet is only read, and the old answer stays where it was.
        notice = error.what();
    }
    m_window.showNotice(QString::fromStdString(notice));
}
