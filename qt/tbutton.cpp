#include "qt/tbutton.h"

#include <QKeyEvent>

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Keypad Enter comes with KeypadModifier, which does not count.
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            event->ignore();
        else
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
