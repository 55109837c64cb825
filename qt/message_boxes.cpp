#include "qt/message_boxes.h"

#include "fee/fee.h"
#include "qt/modal_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

// A box owned by the application (no parent: centred on the screen,
// application-modal), whose one button reads "OK" whatever the locale or
// the desktop's platform theme.
void showModalBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, BoxCaption(), text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ExecModalBox(box);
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
