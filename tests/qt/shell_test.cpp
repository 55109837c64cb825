/*
 * Checks the parts around the window: message texts, the Chinese font, message boxes, error
 * reporting, menu translations and termination signals. The tests share one application object and
 * its global state, so those that change translators or signal handlers put them back. Showing a
 * box blocks until it is dismissed; the tests therefore queue a zero timer beforehand, which runs
 * inside the box's own event loop, inspects it and closes it.
 */
#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "qt/chinese_font.h"
#include "qt/message_boxes.h"
#include "qt/qt_translations.h"
#include "qt/tapplication.h"
#include "qt/termination_signals.h"
#include "tests/qt/application_errors.h"

#include "tests/qt/qt_printers.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

TEST(WithPeriod, AppendsAfterLettersDigitsAndChinese)
{
    // The period is added after a letter, a digit or a Chinese character, and it is the ASCII one
    // even there. After other endings, a blank included, the text stays as it is, and an empty
    // message stays empty.
    const struct
    {
        const char* message;
        const char* shown;
    } rows[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Error 42", "Error 42."},
        {"出错", "出错."},
        {"Already ends.", "Already ends."},
        {"Stop!", "Stop!"},
        {"(in brackets)", "(in brackets)"},
        {"a list,", "a list,"},
        {"trailing blank ", "trailing blank "},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WithPeriod(row.message), row.shown) << row.message;
}

TEST(SongSubstitute, PrefersASongFace)
{
    // The Song face wins although it is listed second, so the order of the list does not outweigh
    // the style.
    EXPECT_EQ(SongSubstitute({"WenQuanYi Micro Hei", "AR PL UMing CN"}), "AR PL UMing CN");
    EXPECT_EQ(SongSubstitute({"Noto Sans CJK SC", "Noto Serif CJK SC"}), "Noto Serif CJK SC");
    // Neither name is a Song face, so the first one is taken; an empty list gives an empty name.
    EXPECT_EQ(SongSubstitute({"WenQuanYi Zen Hei", "Droid Sans Fallback"}), "WenQuanYi Zen Hei");
    EXPECT_EQ(SongSubstitute({}), "");
}

TEST(SongSubstitute, TheWindowFaceRendersChinese)
{
    // With a Chinese face installed, "宋体" must not fall back to a Latin face.
    const QFont font(QStringLiteral("宋体"));
    // QFontInfo describes the face that was really matched, while QFont would just repeat the
    // requested name.
    const QFontInfo info(font);
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(info.family()))
        << info.family().toStdString();
}

// What a box showed, copied out while it was open, because the checks run after it has gone. If no
// box appeared, seen stays false.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool seen = false;
};

// Inspects the modal box once it is open, then dismisses it with `dismiss`.
void whenBoxOpens(SeenBox& seen, std::function<void(QMessageBox*)> dismiss)
{
    // Must be called before the box is opened, as opening it blocks. The record is held by
    // reference and has to live until the timer has fired; the dismissal is copied.
    QTimer::singleShot(0, [&seen, dismiss] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // Comes last, since the box is closed by it and everything must have been read by then.
        dismiss(box);
    });
}

TEST(ShowNotice, CaptionNoIconOneOkButton)
{
    // Five ways a user can end the box: Return, the keypad's Enter, Escape, Space on the button,
    // and closing the window.
    const std::function<void(QMessageBox*)> dismissals[] = {
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QMessageBox* box) { QTest::keyClick(box->buttons().value(0), Qt::Key_Space); },
        [](QMessageBox* box) { box->close(); },
    };
    for (const auto& dismiss : dismissals) {
        SeenBox seen;
        whenBoxOpens(seen, dismiss);
        ShowNotice(QStringLiteral("您的输入有错，请核对！")); // returns once dismissed
        // Fails at once if the timer found no message box, as the fields would then hold nothing
        // but their defaults.
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, QStringLiteral("中标服务费计算"));
        EXPECT_EQ(seen.text, QStringLiteral("您的输入有错，请核对！"));
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, QStringList {QStringLiteral("OK")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(ReportUnhandledError, ErrorIconAndPeriod)
{
    SeenBox seen;
    whenBoxOpens(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The exception's text has no period; the box adds one, as the WithPeriod table describes. The
    // critical icon sets this box apart from a notice.
    ReportUnhandledError(std::overflow_error("Floating point overflow"));
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("中标服务费计算"));
    EXPECT_EQ(seen.text, QStringLiteral("Floating point overflow."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList {QStringLiteral("OK")});
}

// An object whose handling of an event fails.
class Failing : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // Only a user event fails; the others go the normal way, so the object otherwise behaves
        // like a plain QObject.
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(event);
    }
};

TEST(TApplication, ReportsAnErrorThatEscapesAnEventAndGoesOn)
{
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The list lives as long as the program and is shared with the other tests, so it is emptied
    // before anything is counted.
    std::vector<std::string>& reported = ApplicationErrors();
    reported.clear();

    Failing failing;
    // sendEvent() leaves the event with the caller, so one on the stack will do. postEvent() below
    // takes ownership and needs one from new.
    QEvent event(QEvent::User);
    // The exception does not reach this caller: it is reported, and the event counts as not
    // handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    EXPECT_EQ(reported, std::vector<std::string> {"handler failed"});

    // Also from the event loop, which then goes on.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    bool later = false;
    // Queued behind the failing event, so it shows that the loop survived the error and kept
    // delivering.
    QTimer::singleShot(0, [&] { later = true; });
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // The list was not cleared in between: one entry is from the sent event, the second from the
    // posted one.
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_TRUE(later);
}

} // namespace

namespace {

// The texts of an edit's context menu, without their accelerators and shortcuts.
QStringList contextMenuTexts()
{
    QLineEdit edit(QStringLiteral("500"));
    // The caller owns the menu. Being declared after the edit, it is destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // For example, "&Copy" followed by a tab and "Ctrl+C" becomes "Copy": the ampersand is
        // removed and the part after the tab dropped.
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

TEST(InstallQtTranslations, TheContextMenuSpeaksTheUsersLanguage)
{
    auto& application = *QCoreApplication::instance();
    // Taken before any translator is installed, this list is the reference for the C locale and
    // for the clean-up at the end.
    const QStringList english = contextMenuTexts();
    EXPECT_TRUE(english.contains(QStringLiteral("Copy"))) << english.join(u'|').toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Select All")));

    // No translation for the C locale: the menus stay English.
    EXPECT_FALSE(InstallQtTranslations(application, QLocale::c()));
    EXPECT_EQ(contextMenuTexts(), english);

    ASSERT_TRUE(InstallQtTranslations(application, QLocale(QStringLiteral("zh_CN"))))
        << "qtbase_zh_CN is not in "
        << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    const QStringList chinese = contextMenuTexts();
    // Chinese menus put the accelerator letter in brackets after the word, so once the ampersand
    // is gone the (C) remains.
    EXPECT_TRUE(chinese.contains(QStringLiteral("复制(C)"))) << chinese.join(u'|').toStdString();
    EXPECT_TRUE(chinese.contains(QStringLiteral("全选"))) << chinese.join(u'|').toStdString();

    // The notice box's button stays "OK" under the translation.
    QString button;
    // If no box opened, the text would stay empty and the comparison with "OK" below would fail.
    QTimer::singleShot(0, [&button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        button = box->buttons().value(0)->text();
        box->close();
    });
    ShowNotice(QStringLiteral("您的输入有错，请核对！"));
    EXPECT_EQ(button, QStringLiteral("OK"));

    // The installed translators are found as children of the application. Left in place, they
    // would turn the menus of later tests Chinese; the last check confirms that English is back.
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(contextMenuTexts(), english);
}

TEST(CloseOnTerminationSignals, SigtermAndSigintCloseTheWindow)
{
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        QWidget window;
        window.show();
        // Called anew for each window, as the one from the previous round has been destroyed.
        CloseOnTerminationSignals(&window);
        ASSERT_TRUE(window.isVisible());
        std::raise(signalNumber);
        // The window need not be closed when raise() returns, so the event loop is run until it
        // is, for at most five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 5000))
            << "signal " << signalNumber;
    }
    // Gives both signals their default action back, so that they end the test program again.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// A box runs an event loop of its own: a signal that arrives while one is open
// must end the box too, or the program lives on after its window has closed.
TEST(CloseOnTerminationSignals, SigtermAndSigintEndAnOpenBoxAndCloseTheWindow)
{
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"notice", [] { ShowNotice(QStringLiteral("您的输入有错，请核对！")); }},
        {"error report",
         [] { ReportUnhandledError(std::overflow_error("Floating point overflow")); }},
    };
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        for (const auto& [kind, openBox] : boxes) {
            QWidget window;
            window.show();
            CloseOnTerminationSignals(&window);
            // Queued before the box opens, so the signal arrives while the box's own loop is
            // running, which is the case under test.
            QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
            // Should the signal leave the box open, the test ends it instead of hanging.
            bool leftOpen = false;
            // The window is the timer's context object, so destroying it at the end of the round
            // cancels the timer before it could touch a leftOpen that no longer exists.
            QTimer::singleShot(30000, &window, [&leftOpen] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    leftOpen = true;
                    box->close();
                }
            });
            // Returns once the box has ended, through the signal or, after 30 seconds, through the
            // timer; leftOpen tells which.
            openBox();
            EXPECT_FALSE(leftOpen) << kind << " box stayed open after signal " << signalNumber;
            EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 5000))
                << kind << ", signal " << signalNumber;
        }
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
