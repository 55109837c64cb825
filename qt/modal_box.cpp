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
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    if (previouslyActive)
        previouslyActive->activateWindow();
}
