// The main window on the offscreen platform, with the shell's boxes replaced
// by records of what they would show, and the user's ways of working it.
#pragma once

#include "qt/zhongbiaofei.h"
#include "tests/scenarios.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What zhongbiaofei-calc printed: standard output and error, as text.
struct CalculatorRun
{
    QString out, err;
};

inline CalculatorRun RunCalculator(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess calculator;
    calculator.start(QStringLiteral(ZHONGBIAOFEI_CALC), list);
    EXPECT_TRUE(calculator.waitForFinished(60000));
    return {QString::fromUtf8(calculator.readAllStandardOutput()),
            QString::fromUtf8(calculator.readAllStandardError())};
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>(TForm1::Shell {
            [this](const QString& message) {
                // What the user sees while the box is open.
                notices.push_back(message);
                feeWhileNoticeOpen.push_back(form->EdFuwufei->text());
            },
            [this](const std::exception& error) { errors.push_back(error.what()); }});
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Through the window, so that the key goes to the focused control.
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }
    void typeIntoFocus(const QString& text) { QTest::keyClicks(focus(), text); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickItem(TRadioGroup* group, int index) { click(group->item(index)); }
    void setPrice(const QString& text) { form->EdZhongbiaojia->setText(text); }
    void calculate() { click(form->BtJisuan); }
    // Chooses and types what a scenario does, through clicks and keys, but
    // presses nothing.
    void enterScenario(const Scenario& s)
    {
        choose(form->RdService, s.type);
        choose(form->RadioGroup1, s.unit);
        choose(form->RdHuobi, s.currency);
        if (!s.rate.empty())
            typeInto(form->EdHuilv, s.rate);
        choose(form->RdYouhui, s.discount.empty() ? "不优惠" : "优惠");
        if (!s.discount.empty())
            typeInto(form->EdDiscount, s.discount);
        typeInto(form->EdZhongbiaojia, s.price);
    }
    void choose(TRadioGroup* group, const std::string& caption)
    {
        for (int i = 0; i < group->count(); ++i)
            if (group->item(i)->text() == QString::fromStdString(caption))
                return clickItem(group, i);
        FAIL() << "no item " << caption;
    }
    void typeInto(QLineEdit* edit, const std::string& text)
    {
        click(edit);
        edit->selectAll();
        key(Qt::Key_Delete);
        typeIntoFocus(QString::fromStdString(text));
    }

    std::unique_ptr<TForm1> form;
    std::vector<QString> notices;
    std::vector<QString> feeWhileNoticeOpen;
    std::vector<std::string> errors;
};
