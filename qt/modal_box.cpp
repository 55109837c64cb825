#include "qt/modal_box.h"

#include "common/application_title.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

QString BoxCaption()
{
    return QtText(kApplicationTitle);
}

void ExecModalBox(QDialog& box)
{
    // A box over a window gives it back to that window; one of the application's
    // own to the window that was active (right after a menu has closed, that
    // may be none yet: the box over the window does not depend on it).
    QPointer<QWidget> previouslyActive =
        box.parentWidget() ? box.parentWidget()->window() : QApplication::activeWindow();
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    if (previouslyActive)
        previouslyActive->activateWindow();
}
