#include "qt/message_boxes.h"

#include "common/application_title.h"
#include "fee/fee.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A box owned by the application (no parent: centred on the screen,
// application-modal), whose one button reads "OK" whatever the locale or
// the desktop's platform theme.
void showModalBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(
        icon, QString::fromUtf8(kApplicationTitle.data(), qsizetype(kApplicationTitle.size())),
        text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // Take the keyboard at once, also where no window manager activates new windows.
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    // ... and hand it back to the window that had it.
    if (previouslyActive)
        previouslyActive->activateWindow();
}

} // namespace

void ShowNotice(const QString& message)
{
    showModalBox(QMessageBox::NoIcon, message);
}

void ReportUnhandledError(const std::exception& error)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    showModalBox(QMessageBox::Critical, QString::fromStdString(WithPeriod(error.what())));
}
