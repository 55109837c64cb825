// The application object: title, icon, look and fonts of the program, and the
// last guard around every event.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class TApplication : public QApplication
{
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const std::exception& error)>;

    // Sets up the classic look, the application icon, the Chinese face behind
    // "宋体" and Qt's texts in the user's language; errors go to
    // ReportUnhandledError. The program reads no command line: Qt is given
    // the program's name alone, so that none of Qt's own options (-reverse,
    // -stylesheet, -platform, ...) changes the window. Qt's environment
    // variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) still act.
    explicit TApplication(const char* programName);

    // Replaces the report of errors that escape an event handler.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // Catches an error that escapes the handling of one event and reports it;
    // the event loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorReporter m_reportError;
};
