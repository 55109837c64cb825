#include "windows/other_windows_disabled.h"

namespace {

struct Disabling
{
    HWND owner;
    std::vector<HWND>& disabled;
};

BOOL CALLBACK disable(HWND window, LPARAM parameter)
{
    Disabling& disabling = *reinterpret_cast<Disabling*>(parameter);
    if (window != disabling.owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabling.disabled.push_back(window);
    }
    return TRUE;
}

} // namespace

OtherWindowsDisabled::OtherWindowsDisabled(HWND owner)
    : m_active(GetActiveWindow()), m_focus(GetFocus())
{
    Disabling disabling {owner, m_disabled};
    EnumThreadWindows(GetCurrentThreadId(), disable, reinterpret_cast<LPARAM>(&disabling));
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
