// The window's keyboard: Tab and Shift+Tab along the form's tab order, Enter
// on a focused button, the arrow keys inside a radio group.
#include "windows/tform1.h"

#include "common/radio_layout.h"

#include <iterator>

namespace {

using form::Control;
using form::ControlKind;
using form::kControls;

bool keyHeld(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

bool TForm1::handleKey(const MSG& message)
{
    // A key may run a handler (an arrow key selects a radio item): an error
    // that escapes it is reported, as from any message, and the window goes on.
    try {
        return takeKey(message);
    } catch (const std::exception& error) {
        m_shell.reportError(m_window, error);
        return true;
    }
}

bool TForm1::takeKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd)))
        return false;
    const bool shift = keyHeld(VK_SHIFT), ctrl = keyHeld(VK_CONTROL), alt = keyHeld(VK_MENU);
    const HWND focus = GetFocus();
    switch (message.wParam) {
    case VK_TAB:
        if (!ctrl && !alt)
            moveFocus(shift);
        return true;
    case VK_RETURN:
        // Neither button is a default button: Enter presses only a focused one.
        if (!shift && !ctrl && !alt &&
            (focus == control(form::BtJisuan) || focus == control(form::BtQinlin)))
            SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    case VK_ESCAPE:
        return true; // neither is a cancel button
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        for (int i = 0; i < form::kControlCount; ++i) {
            if (kControls[i].kind == ControlKind::RadioGroup &&
                radio(Control(i)).indexOf(focus) >= 0) {
                moveInRadioGroup(Control(i),
                                 message.wParam == VK_RIGHT || message.wParam == VK_DOWN ? 1 : -1);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

void TForm1::moveInRadioGroup(Control group, int step)
{
    TRadioGroup& items = radio(group);
    const int index = NextRadioItem(items.indexOf(GetFocus()), step, items.count());
    SetFocus(items.item(index));
    radioItemClicked(group, index);
}

HWND TForm1::tabStop(Control stop) const
{
    if (kControls[stop].kind == ControlKind::RadioGroup)
        return radio(stop).item(radio(stop).itemIndex());
    return control(stop);
}

int TForm1::tabPosition(HWND focus) const
{
    const auto& order = form::kTabOrder;
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const Control stop = order[i];
        if (control(stop) == focus ||
            (kControls[stop].kind == ControlKind::RadioGroup && radio(stop).indexOf(focus) >= 0))
            return int(i);
    }
    return -1;
}

void TForm1::moveFocus(bool backward)
{
    const int count = int(std::size(form::kTabOrder));
    int position = tabPosition(GetFocus());
    if (position < 0)
        position = backward ? 0 : count - 1;
    for (int step = 1; step <= count; ++step) {
        position = (position + (backward ? count - 1 : 1)) % count;
        const Control stop = form::kTabOrder[std::size_t(position)];
        const HWND target = tabStop(stop);
        if (!IsWindowEnabled(target) || !IsWindowEnabled(control(stop)))
            continue;
        if (kControls[stop].kind == ControlKind::Edit)
            focusAndSelect(target);
        else
            SetFocus(target);
        return;
    }
}
