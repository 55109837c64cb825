// The edit boxes' context menus, and the box of 计算明细 that the fee box's
// menu opens.
#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "qt/explanation_box.h"
#include "qt/qt_text.h"

#include "tests/qt/main_window_fixture.h"
#include "tests/scenarios.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs `act` once on the first popup or modal widget of type W that is open
// while the event loop runs, for as long as the timer it returns lives.
template<typename W> std::unique_ptr<QTimer> whenOpen(std::function<void(W*)> act)
{
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [timer = timer.get(), act] {
        W* widget = qobject_cast<W*>(QApplication::activePopupWidget());
        if (!widget)
            widget = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!widget)
            return;
        timer->stop();
        act(widget);
    });
    timer->start(5);
    return timer;
}

QAction* detailsItem(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("计算明细…")) // kExplanationItem
            return action;
    return nullptr;
}

class ExplanationBoxTest : public MainWindowTest
{
protected:
    // How the menu was seen, and what the box showed.
    struct Seen
    {
        bool menu = false;
        bool itemEnabled = false;
        int otherItems = 0;
        bool box = false;
        QString caption, text, textName;
        bool focusOnText = false; // in the box, the keyboard in its text
        bool batchItem = false; // the menu has 批量计算…
    };

    // Opens the fee box's menu with `open`; chooses 计算明细… where it is enabled
    // and `choose` is set, else closes the menu; then `inBox` acts on the box.
    Seen openMenu(const std::function<void()>& open, bool choose = true,
                  std::function<void(TExplanationBox*)> inBox = closeByEscape)
    {
        Seen seen;
        bool done = false;
        std::unique_ptr<QTimer> boxTimer;
        const auto menuTimer = whenOpen<QMenu>([&](QMenu* menu) {
            seen.menu = true;
            QAction* item = detailsItem(menu);
            seen.itemEnabled = item && item->isEnabled();
            for (QAction* action : menu->actions()) {
                seen.otherItems += !action->isSeparator() && action != item;
                seen.batchItem = seen.batchItem || action->text() == QtText(kBatchItem);
            }
            if (!seen.itemEnabled || !choose) {
                QTest::keyClick(menu, Qt::Key_Escape);
                done = true;
                return;
            }
            boxTimer = whenOpen<TExplanationBox>([&](TExplanationBox* box) {
                seen.box = true;
                seen.caption = box->windowTitle();
                seen.text = box->text()->toPlainText();
                seen.textName = box->text()->accessibleName();
                // The keyboard comes with the box's activation, in an event of its own.
                seen.focusOnText =
                    QTest::qWaitFor([box] { return QApplication::focusWidget() == box->text(); });
                inBox(box);
                done = true;
            });
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        open();
        // Until the menu and the box have come and gone (a failure shows in `seen`).
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return done && !QApplication::activePopupWidget() &&
                    !QApplication::activeModalWidget();
            },
            10000));
        return seen;
    }
    Seen openByMenuKey(bool choose = true,
                       std::function<void(TExplanationBox*)> inBox = closeByEscape)
    {
        return openMenu(
            [this] {
                form->EdFuwufei->setFocus();
                key(Qt::Key_Menu);
            },
            choose, inBox);
    }

    static void closeByEscape(TExplanationBox* box) { QTest::keyClick(box, Qt::Key_Escape); }

    // What zhongbiaofei-calc --explain prints for the scenario.
    static QString explainedByTheCommandLine(const Scenario& s)
    {
        return RunCalculator(ExplainArguments(s)).out;
    }
};

TEST_F(ExplanationBoxTest, GreyedUntilTheFeeBoxShowsACalculationsFee)
{
    const Seen atStart = openByMenuKey();
    ASSERT_TRUE(atStart.menu);
    EXPECT_FALSE(atStart.itemEnabled);
    // The read-only edit's own (copy, select all) and 批量计算…, always enabled.
    EXPECT_EQ(atStart.otherItems, 3);
    EXPECT_TRUE(atStart.batchItem);

    setPrice(QStringLiteral("500"));
    calculate();
    EXPECT_TRUE(openByMenuKey(false).itemEnabled);

    click(form->BtQinlin);
    EXPECT_FALSE(openByMenuKey().itemEnabled);
}

// A discount, a foreign currency, 元 as the unit, a decimal comma: the box
// shows what the command line explains for the same choices.
TEST_F(ExplanationBoxTest, TheBoxShowsWhatTheCommandLineExplains)
{
    const std::string separator(1, UserDecimalSeparator());
    int ran = 0;
    for (const Scenario& s : ReadScenarios(ZHONGBIAOFEI_SCENARIOS)) {
        if (s.separator != separator || !s.message.empty())
            continue;
        SCOPED_TRACE("tests/scenarios.tsv line " + std::to_string(s.line));
        ++ran;
        click(form->BtQinlin);
        enterScenario(s);
        calculate();
        const Seen seen = openByMenuKey();
        ASSERT_TRUE(seen.box);
        EXPECT_EQ(seen.caption, QStringLiteral("中标服务费计算"));
        EXPECT_EQ(seen.text.toStdString(), explainedByTheCommandLine(s).toStdString());
    }
    EXPECT_GT(ran, 0) << "no scenario for the separator " << separator;
}

TEST_F(ExplanationBoxTest, EveryWayToOpenAndCloseItAndTheFocusComesBack)
{
    setPrice(QStringLiteral("500"));
    calculate();
    const QString explained = openByMenuKey().text;
    ASSERT_TRUE(explained.startsWith(QStringLiteral("服务类型：货物招标\n")));

    const std::function<void()> opens[] = {
        [this] { // through the window, as a real click comes
            QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                              form->EdFuwufei->mapTo(form.get(), form->EdFuwufei->rect().center()));
        },
        [this] {
            form->EdFuwufei->setFocus();
            key(Qt::Key_Menu);
        },
        [this] {
            form->EdFuwufei->setFocus();
            key(Qt::Key_F10, Qt::ShiftModifier);
        },
    };
    const std::function<void(TExplanationBox*)> closes[] = {
        [](TExplanationBox* box) { QTest::keyClick(box, Qt::Key_Return); },
        [](TExplanationBox* box) { QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier); },
        closeByEscape,
        [](TExplanationBox* box) { QTest::mouseClick(box->closeButton(), Qt::LeftButton); },
        // Enter presses the focused button: 关闭 closes.
        [](TExplanationBox* box) {
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
    };
    for (std::size_t o = 0; o < std::size(opens); ++o) {
        for (std::size_t c = 0; c < std::size(closes); ++c) {
            SCOPED_TRACE("way to open " + std::to_string(o) + ", to close " + std::to_string(c));
            form->EdFuwufei->setFocus();
            const Seen seen = openMenu(opens[o], true, closes[c]);
            ASSERT_TRUE(seen.menu);
            ASSERT_TRUE(seen.box);
            EXPECT_EQ(seen.text, explained);
            EXPECT_EQ(seen.textName, QStringLiteral("计算明细"));
            EXPECT_TRUE(seen.focusOnText);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // The activation comes back to the window, in an event of its own.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
            EXPECT_EQ(focus(), form->EdFuwufei);
        }
    }
}

TEST_F(ExplanationBoxTest, CopyPutsTheWholeTextOnTheClipboard)
{
    setPrice(QStringLiteral("100"));
    clickItem(form->RdHuobi, 1);
    calculate();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const Seen seen = openByMenuKey(true, [](TExplanationBox* box) {
        QTest::keyClick(box->copyButton(), Qt::Key_Space);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ASSERT_TRUE(seen.box);
    EXPECT_EQ(QApplication::clipboard()->text(), seen.text);
    EXPECT_TRUE(seen.text.endsWith(QStringLiteral("大写：人民币捌万伍仟肆佰元整\n")));
}

// Shift+F10 opens the edit menu of every edit box, as the Menu key does, on
// keyboards without that key; its 粘贴 pastes a cell's number.
TEST_F(ExplanationBoxTest, ShiftF10OpensTheMenuOfEveryEditBox)
{
    clickItem(form->RdHuobi, 1);
    clickItem(form->RdYouhui, 1);
    QApplication::clipboard()->setText(QStringLiteral("￥1,500\t2"));
    for (QLineEdit* edit : {form->EdZhongbiaojia, form->EdHuilv, form->EdDiscount}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setFocus();
        edit->selectAll();
        bool pasteSeen = false;
        const auto menuTimer = whenOpen<QMenu>([&pasteSeen](QMenu* menu) {
            const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString();
            for (QAction* action : menu->actions()) {
                if (action->text().endsWith(QLatin1Char('\t') + pasteKeys)) {
                    pasteSeen = true;
                    menu->setActiveAction(action);
                }
            }
            QTest::keyClick(menu, pasteSeen ? Qt::Key_Return : Qt::Key_Escape);
        });
        key(Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return pasteSeen && !QApplication::activePopupWidget(); }));
        EXPECT_EQ(edit->text(), QStringLiteral("1500"));
    }
}

// Enter on 复制, reached by Tab, copies and the box stays; Escape then closes.
TEST_F(ExplanationBoxTest, EnterOnCopyCopiesAndTheBoxStays)
{
    setPrice(QStringLiteral("500"));
    calculate();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    bool stayed = false;
    const Seen seen = openByMenuKey(true, [&stayed](TExplanationBox* box) {
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box->copyButton());
        QTest::keyClick(box->copyButton(), Qt::Key_Return);
        stayed = box->isVisible();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ASSERT_TRUE(seen.box);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(QApplication::clipboard()->text(), seen.text);
}

// A calculation in dollars with a discount, whose price line is the longest:
// the box shows its caption 计算明细 and every line whole, with no horizontal
// scroll bar, at any scale (QT_SCALE_FACTOR).
TEST_F(ExplanationBoxTest, EveryLineWholeWithoutAHorizontalScrollBar)
{
    setPrice(QStringLiteral("12345.678"));
    clickItem(form->RdHuobi, 1);
    clickItem(form->RdYouhui, 1);
    calculate();
    QString caption;
    int scrollRange = -1;
    bool lastLineShown = false;
    const Seen seen = openByMenuKey(true, [&](TExplanationBox* box) {
        if (const auto* label = box->findChild<QLabel*>(); label && label->buddy() == box->text())
            caption = label->text();
        QPlainTextEdit* text = box->text();
        scrollRange = text->horizontalScrollBar()->maximum();
        // The last line, 大写, lies within the visible part of the text.
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::PreviousBlock);
        lastLineShown = text->viewport()->rect().contains(text->cursorRect(end));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ASSERT_TRUE(seen.box);
    ASSERT_TRUE(
        seen.text.contains(QStringLiteral("（美元，汇率：每100美元兑换人民币 830.00 元）")));
    EXPECT_EQ(caption, QStringLiteral("计算明细"));
    EXPECT_EQ(scrollRange, 0);
    EXPECT_TRUE(lastLineShown);
}

TEST_F(ExplanationBoxTest, AMessageWithoutAFeeLeavesTheLastExplanation)
{
    setPrice(QStringLiteral("500"));
    calculate();
    const QString explained = openByMenuKey().text;
    for (const char* price : {"abc", "1e305"}) { // a notice; the error report
        setPrice(QString::fromUtf8(price));
        calculate();
        EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9")) << price;
        EXPECT_EQ(openByMenuKey().text, explained) << price;
    }
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
