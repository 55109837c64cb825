// While a box is open every other window of the program is disabled (a
// message box disables only its owner); afterwards they are enabled again
// and the active window and the focus come back.
#pragma once

#include <windows.h>

#include <vector>

class OtherWindowsDisabled
{
public:
    OtherWindowsDisabled();
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    HWND m_active;
    HWND m_focus;
    std::vector<HWND> m_disabled;
};
