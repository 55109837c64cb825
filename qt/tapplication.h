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
    // Sets up the classic look, the application icon, the Chinese face behind
    // "宋体" and Qt's texts in the user's language; `reportError` reports an
    // error that escapes an event (the program's is ReportUnhandledError). The
    // program reads no command line: Qt is given the program's name alone, so
    // that none of Qt's own options (-reverse, -stylesheet, -platform, ...)
    // changes the window. Qt's environment variables (QT_QPA_PLATFORM,
    // QT_SCALE_FACTOR, ...) still act.
    TApplication(const char* programName,
                 std::function<void(const std::exception& error)> reportError);

    // Catches an error that escapes the handling of one event and reports it;
    // the event loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const std::exception& error)> m_reportError;
};
