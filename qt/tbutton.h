// A push button that Enter presses while it has the focus.
#pragma once

#include <QPushButton>

// Enter or Return with no Shift, Ctrl or Alt clicks the focused button, as Space
// does. The button is never a default button: Enter elsewhere presses nothing.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
