#include "app/message_boxes.h"

#include "app/application_title.h"
#include "app/error_message.h"

#include <QMessageBox>
#include <QWidget>

namespace {

// A box owned by the application (no parent: centred on the screen,
// application-modal), whose one button reads "OK" whatever the locale or
// the desktop's platform theme.
void showModalBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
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
