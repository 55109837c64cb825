#include "qt/tapplication.h"

#include "qt/chinese_font.h"
#include "qt/qt_translations.h"

#include <QIcon>
#include <QStyleFactory>

#include <stdexcept>

namespace {

// The command line Qt is given: the program's name alone. QApplication keeps
// references to both for its whole life.
int programArgc = 1;
char* programArgv[] = {nullptr, nullptr};

int& programNameOnly(const char* programName)
{
    programArgv[0] = const_cast<char*>(programName);
    return programArgc;
}

} // namespace

TApplication::TApplication(const char* programName,
                           std::function<void(const std::exception& error)> reportError)
    : QApplication(programNameOnly(programName), programArgv), m_reportError(std::move(reportError))
{
    // Before any font of the window is resolved.
    MapSongTypeface();
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zhongbiaofei-48.png")));
    // Lets the desktop match the window to the installed entry, whose
    // Name[zh_CN] is the application title.
    setDesktopFileName(QStringLiteral(ZHONGBIAOFEI_APP_ID));
    InstallQtTranslations(*this, QLocale::system());
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        m_reportError(error);
    } catch (...) {
        m_reportError(std::runtime_error("Unknown error"));
    }
    return false;
}
