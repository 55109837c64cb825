// While a box is open every other window of the program is disabled (a
// message box disables only its owner); afterwards they are enabled again
// and the active window and the focus come back. The box's owner is left to
// the box, which enables it again before it goes away (as the system's message
// box does): a box destroyed while its owner is disabled hands the activation
// to another program's window.
#pragma once

#include <windows.h>

#include <vector>

class OtherWindowsDisabled
{
public:
    explicit OtherWindowsDisabled(HWND owner);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    HWND m_active;
    HWND m_focus;
    std::vector<HWND> m_disabled;
};
