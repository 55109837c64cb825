// 批量计算 in the window on the offscreen platform: a sheet dropped on it, the
// save dialog's proposed name taken, the notice shown, and the answer the
// command line's for the same sheet and choices.
#include "tests/qt/main_window_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

const QString kWorkbooks = QStringLiteral(ZHONGBIAOFEI_SOURCE_DIR "/tests/cli/fixtures/workbooks/");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class BatchFlowTest : public MainWindowTest
{
protected:
    // Drops `sheet` on the window and takes the save dialog's proposal
    // (checked to be `proposed`) or `answer` in its place; the notices shown.
    QStringList drop(const QString& sheet, const QString& proposed, const QString& answer = {})
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(sheet)});
        QTimer dialogTimer;
        QString seenProposal;
        QObject::connect(&dialogTimer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogTimer.stop();
            seenProposal = dialog->selectedFiles().value(0);
            if (!answer.isEmpty())
                dialog->selectFile(answer);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        dialogTimer.start(5);
        const std::size_t before = notices.size();
        // As a drag ends: its entry (which makes the window the drop's
        // target), then the drop, on the window beside its controls.
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
        EXPECT_TRUE(event.isAccepted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return notices.size() > before; }, 20000));
        EXPECT_EQ(seenProposal, proposed);
        QStringList shown;
        for (std::size_t i = before; i < notices.size(); ++i)
            shown << notices[i];
        return shown;
    }
    QTemporaryDir folder;
};

} // namespace

// A workbook answered as a workbook beside it: read back by the command
// line, the same sheet and rows as the command line's own answer of the sheet.
TEST_F(BatchFlowTest, ADroppedWorkbookIsAnsweredBesideItAsAWorkbook)
{
    const QString sheet = folder.filePath(QStringLiteral("一月.xlsx"));
    ASSERT_TRUE(QFile::copy(kWorkbooks + QStringLiteral("office.xlsx"), sheet));
    const QString answer = folder.filePath(QStringLiteral("一月（服务费）.xlsx"));
    EXPECT_EQ(
        drop(sheet, answer),
        QStringList {QStringLiteral("已计算 3 个项目，其中 0 个有提示，见“提示”列。结果已保存到 ") +
                     answer + QStringLiteral("。")});
    // Readable as a file the user saves is, not for its owner alone.
    EXPECT_TRUE(QFile::permissions(answer).testFlag(QFileDevice::ReadOther));
    const QString byCommandLine = folder.filePath(QStringLiteral("command-line.xlsx"));
    RunCalculator({"--csv", sheet.toStdString(), "--output", byCommandLine.toStdString()});
    // The answer's sheet keeps the name of the sheet it answers.
    const CalculatorRun window = RunCalculator({"--csv", answer.toStdString(), "--sheet", "一月"});
    const CalculatorRun commandLine = RunCalculator({"--csv", byCommandLine.toStdString()});
    EXPECT_FALSE(window.out.isEmpty());
    EXPECT_EQ(window.out, commandLine.out);
}

// A CSV without a type column takes the window's type, and says so; its
// answer is the command line's with that type, byte for byte.
TEST_F(BatchFlowTest, TheWindowsChoicesFillInWhatTheSheetDoesNotSay)
{
    clickItem(form->RdService, 2); // 工程招标
    const QString sheet = folder.filePath(QStringLiteral("lots.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("项目,中标价\n甲,500\n乙,abc\n");
    file.close();
    const QString answer = folder.filePath(QStringLiteral("lots（服务费）.csv"));
    EXPECT_EQ(
        drop(sheet, answer),
        QStringList {QStringLiteral("已计算 2 个项目，其中 1 个有提示，见“提示”列。结果已保存到 ") +
                     answer + QStringLiteral("。表中没有服务类型列，按“工程招标”计算。")});
    EXPECT_EQ(QString::fromUtf8(fileBytes(answer)),
              RunCalculator({"--csv", sheet.toStdString(), "--type", "works"}).out);
}

// A sheet that is refused says why, and no answer is written.
TEST_F(BatchFlowTest, ARefusedSheetWritesNothing)
{
    const QString sheet = folder.filePath(QStringLiteral("old.xls"));
    ASSERT_TRUE(QFile::copy(kWorkbooks + QStringLiteral("office.xls"), sheet));
    const QString answer = folder.filePath(QStringLiteral("answer.csv"));
    EXPECT_EQ(
        drop(sheet, folder.filePath(QStringLiteral("old（服务费）.xls")), answer),
        QStringList {sheet + QStringLiteral("是 Excel 97-2003 工作簿：请另存为 .xlsx 或 CSV")});
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("old.xls")});
}

// A sheet refused for its header is told what a window's user can do: no
// option of the command line, but the header to write.
TEST_F(BatchFlowTest, ARefusedHeaderIsToldInTheWindowsWords)
{
    const struct
    {
        const char* sheet;
        QString notice;
    } cases[] = {
        {"日期,备注\n2026-01-01,甲\n",
         QStringLiteral("前 32 条记录中没有含中标价列的表头；第 1 行是“日期”、“备注”；"
                        "请把中标价所在列的表头改为“中标价”")},
        {"中标价,备注\n500,工程\n",
         QStringLiteral("第 2 行：“备注”列的“工程”是服务类型，但这一列没有读取；"
                        "请把这一列的表头改为“服务类型”")},
    };
    for (const auto& c : cases) {
        const QString sheet = folder.filePath(QStringLiteral("lots.csv"));
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.sheet);
        file.close();
        const QString answer = folder.filePath(QStringLiteral("answer.csv"));
        EXPECT_EQ(drop(sheet, folder.filePath(QStringLiteral("lots（服务费）.csv")), answer),
                  QStringList {c.notice});
        EXPECT_FALSE(QFile::exists(answer));
    }
}

// A sheet long enough to take seconds: beyond half a second the progress
// dialog counts the rows while the window takes no input, and 取消 stops the
// batch, leaving no answer and no file of its own behind.
TEST_F(BatchFlowTest, ALongSheetShowsItsProgressAndCancelLeavesNoFile)
{
    const QString sheet = folder.filePath(QStringLiteral("long.csv"));
    {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("中标价\n");
        const QByteArray rows = QByteArray("1\n").repeated(1000000);
        for (int i = 0; i < 20; ++i)
            file.write(rows);
    }
    bool progressSeen = false;
    bool windowEnabledMeanwhile = true;
    QString label;
    QTimer progressTimer;
    QObject::connect(&progressTimer, &QTimer::timeout, [&] {
        auto* dialog = form->findChild<QProgressDialog*>();
        if (!dialog || !dialog->isVisible())
            return;
        progressTimer.stop();
        progressSeen = true;
        windowEnabledMeanwhile = form->BtJisuan->isEnabled() || form->EdZhongbiaojia->isEnabled();
        label = dialog->labelText();
        // As the user stops it: its button.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("取消"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    progressTimer.start(5);
    const QString answer = folder.filePath(QStringLiteral("long（服务费）.csv"));
    EXPECT_EQ(drop(sheet, answer), QStringList {QStringLiteral("已取消：没有保存任何结果。")});
    EXPECT_TRUE(progressSeen);
    EXPECT_FALSE(windowEnabledMeanwhile);
    EXPECT_TRUE(label.startsWith(QStringLiteral("正在计算：已完成 "))) << label.toStdString();
    EXPECT_TRUE(form->BtJisuan->isEnabled());
    EXPECT_TRUE(form->EdZhongbiaojia->isEnabled());
    EXPECT_FALSE(form->EdHuilv->isEnabled()); // as renminbi leaves it
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("long.csv")});
}
