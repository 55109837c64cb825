#include "windows/other_windows_disabled.h"

namespace {

BOOL CALLBACK disable(HWND window, LPARAM disabled)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
    }
    return TRUE;
}

} // namespace

OtherWindowsDisabled::OtherWindowsDisabled() : m_active(GetActiveWindow()), m_focus(GetFocus())
{
    EnumThreadWindows(GetCurrentThreadId(), disable, reinterpret_cast<LPARAM>(&m_disabled));
}

OtherWindowsDisabled::~OtherWindowsDisabled()
{
    for (HWND window : m_disabled)
        EnableWindow(window, TRUE);
    if (m_active && IsWindow(m_active))
        SetActiveWindow(m_active);
    if (m_focus && IsWindow(m_focus))
        SetFocus(m_focus);
}
