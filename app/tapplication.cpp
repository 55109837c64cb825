#include "app/tapplication.h"

#include "app/chinese_font.h"
#include "app/message_boxes.h"

#include <QIcon>
#include <QStyleFactory>

#include <stdexcept>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_reportError(ReportUnhandledError)
{
    // Before any font of the window is resolved.
    MapSongTypeface();
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zhongbiaofei-48.png")));
    // Lets the desktop match the window to the installed entry, whose
    // Name[zh_CN] is the application title.
    setDesktopFileName(QStringLiteral("org.zhongbiaofei.Zhongbiaofei"));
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
