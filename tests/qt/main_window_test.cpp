/*
 * Drives the real form on the offscreen platform through clicks, keys and pasted text, and reads
 * the results back from its controls. The fixture collects what the shell would show: notices,
 * with the fee visible at that moment, and error texts. The usual path is to set options and a
 * price, press Calculate, then compare the fee box and those lists. Expected values are literals
 * or come from the scenario and pasted-cell tables, the command-line calculator and the fee
 * library, which holds the front ends to one behaviour. The lists grow during a test, so loops
 * that count entries clear them first.
 */
#include "qt/zhongbiaofei.h"

#include "common/radio_layout.h"
#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "form_geometry.h"
#include "qt/message_boxes.h"
#include "qt/qt_text.h"

#include "tests/pasted_cells.h"
#include "tests/qt/main_window_fixture.h"
#include "tests/qt/qt_printers.h"
#include "tests/scenarios.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST_F(MainWindowTest, RadioItemsStandWhereTheRuleOfEveryWindowPutsThem)
{
    // On the offscreen platform, at 96 dots per inch, the form's 9-point face
    // is 12 pixels high.
    ASSERT_EQ(form->logicalDpiY(), 96);
    for (const TRadioGroup* group :
         {form->RadioGroup1, form->RdService, form->RdHuobi, form->RdYouhui}) {
        for (int i = 0; i < group->count(); ++i) {
            // The literal 12 comes from 9 points at 96 dots per inch, 9 * 96 / 72. At another
            // resolution the expected places would be computed for the wrong face, which is why
            // the assertion above ends the test there.
            const RadioItemPlace place = RadioItemPlaceIn(group->width(), group->height(), 12,
                                                          group->columns(), group->count(), i);
            EXPECT_EQ(group->item(i)->geometry(),
                      QRect(place.left, place.top, place.width, place.height))
                << group->objectName().toStdString() << " item " << i;
        }
    }
}

TEST_F(MainWindowTest, StartState)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("中标服务费计算程序"));
    // The outer frame where and as large as the form has it.
    EXPECT_EQ(form->pos(), kOuterPosition);
    // The frame's size takes in the title bar and border. The rectangles of the controls below are
    // relative to their parent widgets, so they hold wherever the window stands.
    EXPECT_EQ(form->frameGeometry().size(), kOuterSize);
    EXPECT_EQ(form->BtJisuan->geometry(), QRect(12, 297, 113, 25));
    EXPECT_EQ(form->EdZhongbiaojia->geometry(), QRect(69, 28, 121, 20));
    EXPECT_EQ(form->RdService->geometry(), QRect(12, 17, 279, 41));

    EXPECT_EQ(form->RdService->itemIndex(), 0);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 0);
    // Item 1 of the unit group is ten thousand yuan. Prices in the other tests are in this unit
    // unless they pick item 0, so 500 stands for 5,000,000 yuan.
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 1);
    EXPECT_EQ(form->RdYouhui->itemIndex(), 0);
    EXPECT_EQ(form->RadioGroup1->item(1)->text(), QStringLiteral("万元"));

    EXPECT_EQ(focus(), form->EdZhongbiaojia);
    // The zero must be selected and not merely focused, since typing then replaces it; the next
    // test types without selecting anything first.
    EXPECT_EQ(form->EdZhongbiaojia->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->EdFuwufei->isReadOnly());

    // With renminbi selected from the start, the caption names no particular currency. After a
    // foreign one has been picked, going back to renminbi does not bring this wording back.
    EXPECT_EQ(form->Label1->text(), QStringLiteral("汇率：每100外币兑换人民币"));
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("830.00"));
    EXPECT_TRUE(form->EdHuilv->isReadOnly());
    EXPECT_EQ(form->EdDiscount->text(), QStringLiteral("80"));
    for (QWidget* greyed :
         std::initializer_list<QWidget*> {form->Label1, form->EdHuilv, form->Label4, form->Label5,
                                          form->EdDiscount, form->Label6})
        EXPECT_FALSE(greyed->isEnabled()) << greyed->objectName().toStdString();
}

TEST_F(MainWindowTest, TypingReplacesTheSelectedZeroAndCalculates)
{
    // The keys go to whichever control has the focus, so this fails too if the price box does not
    // hold it. Were the zero not selected, it would stay beside the typed digits, as in 5000.
    typeIntoFocus(QStringLiteral("500"));
    EXPECT_EQ(form->EdZhongbiaojia->text(), QStringLiteral("500"));
    calculate();
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));
    EXPECT_TRUE(notices.empty());
}

TEST_F(MainWindowTest, CurrencySwitchingPresetsTheRate)
{
    // A change of currency does three things at once: it enables the rate controls, loads the
    // preset and rewrites the caption. The rate box has both an enabled and a read-only state, and
    // the two must change together.
    clickItem(form->RdHuobi, 1);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 1);
    EXPECT_TRUE(form->Label1->isEnabled());
    EXPECT_TRUE(form->EdHuilv->isEnabled());
    EXPECT_FALSE(form->EdHuilv->isReadOnly());
    EXPECT_TRUE(form->Label4->isEnabled());
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("830.00"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("汇率：每100美元兑换人民币"));

    // A typed rate survives a click on the selected currency ...
    form->EdHuilv->setText(QStringLiteral("700"));
    // Clicking the item that is already selected is no change, so the preset is not loaded again
    // and 700 stays.
    clickItem(form->RdHuobi, 1);
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("700"));
    // ... but not a change of currency.
    clickItem(form->RdHuobi, 2);
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("960.00"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("汇率：每100欧元兑换人民币"));
    // Returning to dollars gives the preset 830.00 and not the 700 typed earlier: a typed rate is
    // not remembered per currency.
    clickItem(form->RdHuobi, 1);
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("830.00"));

    // Back to renminbi: greyed, caption and rate kept.
    form->EdHuilv->setText(QStringLiteral("650"));
    // Renminbi is the exception to loading a preset: the controls are only disabled, so the typed
    // 650 and the dollar caption stay visible in grey.
    clickItem(form->RdHuobi, 0);
    EXPECT_FALSE(form->Label1->isEnabled());
    EXPECT_FALSE(form->EdHuilv->isEnabled());
    EXPECT_TRUE(form->EdHuilv->isReadOnly());
    EXPECT_FALSE(form->Label4->isEnabled());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("汇率：每100美元兑换人民币"));
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("650"));
}

TEST_F(MainWindowTest, ArrowKeysSelectAndWrapAround)
{
    // Arrow keys act on the focused item, so the group needs the focus first. Clicking the
    // selected item gives it that without changing the currency.
    clickItem(form->RdHuobi, 0); // focus on the selected item, no change
    EXPECT_EQ(focus(), form->RdHuobi->item(0));
    // Left from item 0 wraps to the last, 2, and Down from 2 wraps back to 0. Left and Up step
    // backwards, Right and Down forwards.
    key(Qt::Key_Left);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 2);
    EXPECT_EQ(focus(), form->RdHuobi->item(2));
    // The preset of item 2 shows that a selection made by key has the same effect on the form as
    // one made by mouse.
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("960.00"));
    key(Qt::Key_Down);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 0);
    EXPECT_FALSE(form->EdHuilv->isEnabled());
    key(Qt::Key_Right);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 1);
    EXPECT_TRUE(form->EdHuilv->isEnabled());
    key(Qt::Key_Up);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 0);
    // With Shift or Ctrl as alone; with Alt the key is not the group's.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 1);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 0);
    // The selection stands at 0 here, so a Right that was accepted would show as 1.
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(form->RdHuobi->itemIndex(), 0);
}

TEST_F(MainWindowTest, ClickEventOncePerChangeByTheUser)
{
    int clicks = 0;
    // The check inside the handler fixes the order: the index changes first, then the signal goes
    // out, so a handler may read itemIndex(). It also fails for a signal sent at any index other
    // than 2.
    QObject::connect(form->RdService, &TRadioGroup::clicked, form.get(), [&] {
        EXPECT_EQ(form->RdService->itemIndex(), 2); // already holds the new item
        ++clicks;
    });
    clickItem(form->RdService, 0); // the selected item
    EXPECT_EQ(clicks, 0);
    clickItem(form->RdService, 2);
    EXPECT_EQ(clicks, 1);
    clickItem(form->RdService, 2);
    EXPECT_EQ(clicks, 1);
    // Setting the index from code changes the selection without the signal, so the count stays at
    // 1. Tests that use setItemIndex therefore do not act as a user's click would.
    form->RdService->setItemIndex(1); // code sets the index
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->RdService->itemIndex(), 1);
}

TEST_F(MainWindowTest, DiscountSwitchingKeepsTheText)
{
    // Unlike the currency group, this one loads no preset: switching enables or disables the three
    // controls and leaves the text alone, so 85 survives both directions.
    clickItem(form->RdYouhui, 1);
    EXPECT_TRUE(form->Label5->isEnabled());
    EXPECT_TRUE(form->EdDiscount->isEnabled());
    EXPECT_TRUE(form->Label6->isEnabled());
    EXPECT_EQ(form->EdDiscount->text(), QStringLiteral("80"));
    form->EdDiscount->setText(QStringLiteral("85"));
    clickItem(form->RdYouhui, 0);
    EXPECT_FALSE(form->Label5->isEnabled());
    EXPECT_FALSE(form->EdDiscount->isEnabled());
    EXPECT_FALSE(form->Label6->isEnabled());
    EXPECT_EQ(form->EdDiscount->text(), QStringLiteral("85"));
    clickItem(form->RdYouhui, 1);
    EXPECT_EQ(form->EdDiscount->text(), QStringLiteral("85"));
}

TEST_F(MainWindowTest, OptionsNeverTouchPriceOrFee)
{
    setPrice(QStringLiteral("500"));
    calculate();
    // These choices would lead to another fee if they were calculated, yet the box keeps 5.9. A
    // fee belongs to the options that held when Calculate was last pressed.
    clickItem(form->RdHuobi, 2);
    clickItem(form->RdYouhui, 1);
    clickItem(form->RdService, 1);
    clickItem(form->RadioGroup1, 0);
    EXPECT_EQ(form->EdZhongbiaojia->text(), QStringLiteral("500"));
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));
}

TEST_F(MainWindowTest, ClearResetsPriceAndFeeOnly)
{
    clickItem(form->RdHuobi, 2);
    clickItem(form->RdYouhui, 1);
    // With euros at the preset 960.00 per 100, 1000 becomes 1000 * 960 / 100 = 9600 in renminbi.
    // The fee on that is 41.4, and 41.4 * 0.8 gives 33.12.
    setPrice(QStringLiteral("1000"));
    calculate();
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("33.12")); // 41.4 at 80 %

    // The mouse click goes to the button, so the focus and the selected zero checked below show
    // that clearing hands the user back to the price box, ready for typing.
    click(form->BtQinlin);
    EXPECT_EQ(form->EdZhongbiaojia->text(), QStringLiteral("0"));
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));
    EXPECT_EQ(focus(), form->EdZhongbiaojia);
    EXPECT_EQ(form->EdZhongbiaojia->selectedText(), QStringLiteral("0"));
    // The options outlive a clear. A test that clears between two runs therefore has to choose its
    // options again, as enterScenario does.
    EXPECT_EQ(form->RdHuobi->itemIndex(), 2);
    EXPECT_EQ(form->RdYouhui->itemIndex(), 1);
    EXPECT_EQ(form->EdHuilv->text(), QStringLiteral("960.00"));
    EXPECT_EQ(form->EdDiscount->text(), QStringLiteral("80"));
    EXPECT_TRUE(form->EdHuilv->isEnabled());
    EXPECT_TRUE(form->EdDiscount->isEnabled());
}

TEST_F(MainWindowTest, EachMessageInItsBox)
{
    // The two int columns are item indexes of the currency and discount groups; the texts go into
    // the edit boxes as they stand, and a box whose option is off gets its valid start value.
    const struct
    {
        const char* name;
        const char* price;
        int currency;
        const char* rate;
        int discount;
        const char* discountText;
        QString message;
        // A bad price or rate leaves the earlier fee, 1.5, in place. A bad discount is reported
        // too, but the calculation then finishes without it: a price of 500 ends at the full 5.9.
        QString feeAfter;
    } rows[] = {
        {"bad price", "abc", 0, "830.00", 0, "80", QStringLiteral("您的输入有错，请核对！"),
         QStringLiteral("1.5")},
        {"bad rate", "100", 1, "8,30", 0, "80", QStringLiteral("您输入的汇率有错，请核对！"),
         QStringLiteral("1.5")},
        {"bad discount", "500", 0, "830.00", 1, "80%", QStringLiteral("折扣输入有错，请核对！"),
         QStringLiteral("5.9")},
    };
    for (const auto& row : rows) {
        // Each row starts from a known good result, 1.5 for a price of 100, so that a fee left
        // untouched can be told from one written anew.
        setPrice(QStringLiteral("100"));
        form->RdHuobi->setItemIndex(0);
        form->RdYouhui->setItemIndex(0);
        calculate();
        ASSERT_EQ(form->EdFuwufei->text(), QStringLiteral("1.5")) << row.name;
        // Both lists are emptied together because the fixture fills them in pairs: entry 0 of one
        // belongs to entry 0 of the other.
        notices.clear();
        feeWhileNoticeOpen.clear();

        setPrice(QString::fromUtf8(row.price));
        // The index is set before the rate text, so that the row's text is what Calculate finds
        // whatever a change of currency does to the box.
        form->RdHuobi->setItemIndex(row.currency);
        form->EdHuilv->setText(QString::fromUtf8(row.rate));
        form->RdYouhui->setItemIndex(row.discount);
        form->EdDiscount->setText(QString::fromUtf8(row.discountText));
        calculate();
        // This has to be fatal, since the lines below read element 0 of both lists.
        ASSERT_EQ(notices.size(), 1u) << row.name;
        EXPECT_EQ(notices[0], row.message) << row.name;
        // The box comes before the fee box changes.
        EXPECT_EQ(feeWhileNoticeOpen[0], QStringLiteral("1.5")) << row.name;
        EXPECT_EQ(form->EdFuwufei->text(), row.feeAfter) << row.name;
    }
}

// The scenarios that every front end runs, through clicks and typing; the
// rows for the user's decimal separator (run again under LC_ALL=de_DE.UTF-8
// for the others).
TEST_F(MainWindowTest, EveryScenarioOfTheTable)
{
    // The separator is a single character, while the table's column is text, hence the
    // one-character string to compare with.
    const std::string separator(1, UserDecimalSeparator());
    int ran = 0;
    for (const Scenario& s : ReadScenarios(ZHONGBIAOFEI_SCENARIOS)) {
        if (s.separator != separator)
            continue;
        SCOPED_TRACE("tests/scenarios.tsv line " + std::to_string(s.line));
        ++ran;
        // Clearing puts the fee back to 0, the value expected below when a scenario has no fee.
        // Without it, the fee of the previous row would still be there.
        click(form->BtQinlin);
        notices.clear();
        errors.clear();
        enterScenario(s);
        calculate();
        // Notices and errors go into one list because the table has a single message column. A row
        // with a message must produce exactly that one, a row without must produce none.
        std::vector<std::string> shown;
        for (const QString& notice : notices)
            shown.push_back(notice.toStdString());
        // The fixture keeps the bare exception text, while the table has the text as a box shows
        // it: "Floating point overflow" becomes "Floating point overflow." before the comparison.
        for (const std::string& error : errors)
            shown.push_back(WithPeriod(error));
        EXPECT_EQ(shown, s.message.empty() ? std::vector<std::string>() : std::vector {s.message});
        EXPECT_EQ(form->EdFuwufei->text().toStdString(), s.fee.empty() ? "0" : s.fee);
    }
    // Rows for other separators are skipped, so without this count a table with no row for the
    // current one would pass unchecked.
    EXPECT_GT(ran, 0) << "no scenario for the separator " << separator;
}

// The window and the command line take the user's separator from one source,
// so that they read a price alike on one machine (run again under
// LANG=de_DE.UTF-8, with the locale and without it).
TEST_F(MainWindowTest, ReadsAPriceAsTheCommandLineDoes)
{
    // The test does not state which spelling is valid, as that depends on the user's separator. It
    // only demands that both front ends come to the same answer.
    for (const char* price : {"8,5", "8.5"}) {
        setPrice(QString::fromUtf8(price));
        // A fixed zero makes it visible whether the calculation wrote to the box, since the
        // previous price may have left a fee.
        form->EdFuwufei->setText(QStringLiteral("0"));
        notices.clear();
        calculate();
        // The child process inherits this one's environment and so sees the same locale settings.
        // It gets the price alone, which matches a form whose options are still at their start
        // values.
        const CalculatorRun run = RunCalculator({price});
        // The program's output ends its line, the fee box does not, so the blank space around the
        // number goes before the two are compared.
        const QString out = run.out.trimmed();
        // Its message: the first line (a sanitizer may add its own below).
        const QString err = run.err.section(QLatin1Char('\n'), 0, 0);
        // Empty standard output is taken as the sign of a rejected price; the form must then have
        // shown the same message and left the zero alone.
        if (out.isEmpty()) { // a message, and no fee
            ASSERT_EQ(notices.size(), 1u) << price;
            EXPECT_EQ(notices[0], err) << price;
            EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0")) << price;
        } else {
            EXPECT_TRUE(notices.empty()) << price;
            EXPECT_EQ(form->EdFuwufei->text(), out) << price;
        }
    }
}

TEST_F(MainWindowTest, UnguardedOverflowIsReportedAndTheWindowGoesOn)
{
    setPrice(QStringLiteral("500"));
    calculate();
    // In units of ten thousand, 1e305 stands for 1e309 yuan, past the largest double of about
    // 1.8e308. In plain yuan, as used further down, the same digits still fit.
    setPrice(QStringLiteral("1e305"));
    calculate();
    // The error reaches the form's error callback and not the notice callback, as bare text
    // without the closing period that the report box adds. The earlier fee stays, as nothing new
    // was written.
    EXPECT_EQ(errors, std::vector<std::string> {"Floating point overflow"});
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));

    setPrice(QStringLiteral("1e305"));
    clickItem(form->RadioGroup1, 0); // the same price in yuan
    calculate();
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("1E301"));
    // Still one entry, the one from the first attempt: the calculation in yuan added no error.
    EXPECT_EQ(errors.size(), 1u);
}

// The tab stops from the price box on, and back.
std::vector<QWidget*> tabStops(TForm1& f, bool foreign, bool discount)
{
    // A radio group is a single stop, its selected item. The items are looked up when this runs,
    // so the options must be chosen before the call.
    std::vector<QWidget*> stops = {f.EdFuwufei, f.RdService->item(f.RdService->itemIndex()),
                                   f.RdHuobi->item(f.RdHuobi->itemIndex())};
    // A disabled edit is not a tab stop, so the rate box counts only with a foreign currency and
    // the discount box only with a discount.
    if (foreign)
        stops.push_back(f.EdHuilv);
    stops.push_back(f.RdYouhui->item(f.RdYouhui->itemIndex()));
    if (discount)
        stops.push_back(f.EdDiscount);
    // The price box comes last, which closes the circle: 8 stops without the options, 10 with
    // both.
    for (QWidget* w : std::initializer_list<QWidget*> {
             f.BtJisuan, f.BtQinlin, f.RadioGroup1->item(f.RadioGroup1->itemIndex()),
             f.EdZhongbiaojia})
        stops.push_back(w);
    return stops;
}

TEST_F(MainWindowTest, TabOrderBothWays)
{
    for (const bool options : {false, true}) {
        if (options) {
            clickItem(form->RdHuobi, 1);
            clickItem(form->RdYouhui, 1);
            clickItem(form->RdService, 2);
            // The clicks above moved the focus, and the list of stops is counted from the price
            // box.
            form->EdZhongbiaojia->setFocus();
        }
        const std::vector<QWidget*> stops = tabStops(*form, options, options);
        ASSERT_EQ(focus(), form->EdZhongbiaojia);
        for (QWidget* expected : stops) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focus(), expected) << expected->objectName().toStdString() << " "
                                         << (focus() ? focus()->metaObject()->className() : "none");
        }
        // After the forward round the focus is on the last stop, the price box, so the way back
        // starts at the one before it.
        for (auto it = stops.rbegin() + 1; it != stops.rend(); ++it) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focus(), *it);
        }
        // The focus is now on the first stop, the fee box; one more step back wraps round to the
        // price box.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focus(), form->EdZhongbiaojia);
    }
}

TEST_F(MainWindowTest, TabSelectsTheTextOfAnEdit)
{
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), form->EdFuwufei);
    EXPECT_EQ(form->EdFuwufei->selectedText(), QStringLiteral("0"));
    key(Qt::Key_Tab, Qt::ControlModifier); // Ctrl+Tab moves nothing
    EXPECT_EQ(focus(), form->EdFuwufei);
}

TEST_F(MainWindowTest, EnterPressesOnlyAFocusedButton)
{
    setPrice(QStringLiteral("500"));
    form->EdZhongbiaojia->setFocus();
    // None of these keys may start a calculation from an edit box, so the window has no default
    // button. A fee of 0 proves it, because the price of 500 would give 5.9.
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));

    form->RdService->item(0)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));

    form->BtJisuan->setFocus();
    // Even on the focused button, Return counts only without Ctrl; Escape does nothing either.
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));

    form->BtQinlin->setFocus();
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("0"));

    // Clearing reset the price as well, so it must be entered again before Space can produce a fee
    // other than 0.
    setPrice(QStringLiteral("500"));
    form->BtJisuan->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));
}

TEST_F(MainWindowTest, FeeBoxIsReadOnlyButCopies)
{
    setPrice(QStringLiteral("500"));
    calculate();
    click(form->EdFuwufei);
    EXPECT_EQ(focus(), form->EdFuwufei);
    // The clipboard holds a text unlike the fee, which exposes both faults at once: an accepted
    // paste would change the box, and a cut would replace 123.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    typeIntoFocus(QStringLiteral("9"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("123"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5.9"));
}

} // namespace

namespace {

// A paste puts in the number a spreadsheet cell means: every row of the
// table for the user's separator, into each edit box, by Ctrl+V and
// Shift+Insert; each paste is one step of the box's undo.
TEST_F(MainWindowTest, APastePutsTheNumberACellMeans)
{
    const auto pasteInto = [this](QLineEdit* edit, const std::string& clipboard, bool shiftInsert) {
        QApplication::clipboard()->setText(QString::fromStdString(clipboard));
        // The click gives the box the focus that the key needs. It comes before selectAll()
        // because a click would drop the selection, and the paste would then be inserted beside
        // 1200.
        click(edit);
        // Setting the text also empties the undo history of a QLineEdit, so whatever Ctrl+Z takes
        // back later came from the paste.
        edit->setText(QStringLiteral("1200"));
        edit->selectAll();
        if (shiftInsert)
            key(Qt::Key_Insert, Qt::ShiftModifier);
        else
            key(Qt::Key_V, Qt::ControlModifier);
        return edit->text().toStdString();
    };
    // The rate and discount boxes are disabled until these options are chosen, and a disabled box
    // takes neither focus nor keys.
    clickItem(form->RdHuobi, 1);
    clickItem(form->RdYouhui, 1);
    const std::pair<const char*, QLineEdit*> edits[] = {
        {"price", form->EdZhongbiaojia}, {"rate", form->EdHuilv}, {"discount", form->EdDiscount}};
    int ran = 0;
    // The unit matters because a row may apply to a box under one unit and not under the other;
    // appliesTo decides that from the box's name and the unit.
    for (const int unit : {0, 1}) {
        clickItem(form->RadioGroup1, unit);
        for (const PastedCell& row : ReadPastedCells(ZHONGBIAOFEI_PASTED_CELLS)) {
            if (row.separator != UserDecimalSeparator())
                continue;
            const std::string where = "pasted_cells.tsv line " + std::to_string(row.line) +
                ", unit " + std::to_string(unit);
            for (const auto& [name, edit] : edits) {
                if (!row.appliesTo(name, unit))
                    continue;
                ++ran;
                EXPECT_EQ(pasteInto(edit, row.pasted, false), row.box) << where << ", " << name;
                EXPECT_EQ(pasteInto(edit, row.pasted, true), row.box) << where << ", " << name;
                // One undo must bring back 1200 in full. If the paste were made of two edits, such
                // as a removal and an insertion, something in between would show.
                key(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(edit->text(), QStringLiteral("1200")) << where << ", " << name;
            }
        }
    }
    EXPECT_GT(ran, 0);
    // The read-only fee box takes no paste.
    EXPECT_EQ(pasteInto(form->EdFuwufei, "1\n", false), "1200");
}

TEST_F(MainWindowTest, EditsTakeTextsOfAnyLength)
{
    // Longer than Qt's default limit of 32767 characters; pasted as a user would.
    const QString longPrice = QString(40000, QLatin1Char('0')) + QStringLiteral("500");
    QGuiApplication::clipboard()->setText(longPrice);
    // The start zero is selected so that the paste replaces it. The result is then 40,003
    // characters long, and its leading zeros leave the value at 500.
    form->EdZhongbiaojia->selectAll();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->EdZhongbiaojia->text().size(), longPrice.size());
    calculate();
    EXPECT_EQ(form->EdFuwufei->text(), QStringLiteral("5.9"));
    EXPECT_TRUE(notices.empty());

    // A megabyte arrives whole in every edit.
    const QString megabyte(1 << 20, QLatin1Char('7'));
    for (QLineEdit* edit :
         {form->EdZhongbiaojia, form->EdFuwufei, form->EdHuilv, form->EdDiscount}) {
        // Read-only stops the user's input but not setText(), so the fee box can be checked for
        // length in the same way.
        edit->setText(megabyte);
        EXPECT_EQ(edit->text().size(), megabyte.size()) << edit->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, EveryEditHasTheNameOfItsLabel)
{
    // What a screen reader announces, and what the window's labels say.
    EXPECT_EQ(form->EdZhongbiaojia->accessibleName(), QStringLiteral("中标价"));
    EXPECT_EQ(form->EdFuwufei->accessibleName(), QStringLiteral("应收服务费"));
    EXPECT_EQ(form->EdHuilv->accessibleName(), QStringLiteral("汇率"));
    EXPECT_EQ(form->EdDiscount->accessibleName(), QStringLiteral("优惠折扣"));
    // The label is spaced out for looks, so its blanks are removed before it is compared with the
    // name.
    EXPECT_EQ(form->Label2->text().remove(QLatin1Char(' ')),
              form->EdZhongbiaojia->accessibleName());
    EXPECT_EQ(form->Label3->text(), form->EdFuwufei->accessibleName());
    EXPECT_EQ(form->Label5->text(), form->EdDiscount->accessibleName());
    // Only the beginning can be compared, because the rest of this caption changes with the
    // currency.
    EXPECT_TRUE(form->Label1->text().startsWith(form->EdHuilv->accessibleName()));
}

} // namespace

namespace {

// Takes any range whose elements convert to a string view and keeps its order, so a position in
// the result is the item index in the form.
QStringList namesOf(const auto& names)
{
    QStringList list;
    for (const std::string_view name : names)
        list << QtText(name);
    return list;
}

TEST_F(MainWindowTest, TheFormAgreesWithTheFeeLibrary)
{
    // The form keeps its texts for Designer; the fee library is their home.
    EXPECT_EQ(form->RdService->items(), namesOf(kServiceTypeNames));
    EXPECT_EQ(form->RadioGroup1->items(), namesOf(kUnitNames));
    EXPECT_EQ(form->RdHuobi->items(), namesOf(kCurrencyNames));
    EXPECT_EQ(form->EdHuilv->text(), namesOf(kRatePresets).front());
    EXPECT_EQ(form->Label1->text(), namesOf(kRateCaptions).front());
    // Renminbi comes last on purpose: it loads no preset, so the box still shows that of item 2,
    // chosen just before. Entry 0 is therefore compared only at the start, above.
    for (int currency : {1, 2, 0}) {
        clickItem(form->RdHuobi, currency);
        EXPECT_EQ(form->EdHuilv->text(), namesOf(kRatePresets).at(currency == 0 ? 2 : currency));
    }

    // The controls at the start are the library's default request.
    MainWindowTest::TearDown();
    // Running SetUp again replaces the form that the loop has clicked through with a new one; its
    // request would otherwise carry the euro rate.
    SetUp();
    const FeeRequest defaults;
    const FeeRequest request = form->request();
    EXPECT_EQ(request.PriceText, defaults.PriceText);
    EXPECT_EQ(request.UnitIndex, defaults.UnitIndex);
    EXPECT_EQ(request.ServiceType, defaults.ServiceType);
    EXPECT_EQ(request.CurrencyIndex, defaults.CurrencyIndex);
    EXPECT_EQ(request.RateText, defaults.RateText);
    EXPECT_EQ(request.DiscountIndex, defaults.DiscountIndex);
    EXPECT_EQ(request.DiscountText, defaults.DiscountText);
}

} // namespace
