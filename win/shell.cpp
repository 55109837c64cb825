#include "win/shell.h"

#include "app/application_title.h"
#include "fee/fee.h"
#include "win/wide_text.h"

#include <vector>

void ShowNotice(HWND owner, std::string_view message)
{
    MessageBoxW(owner, wideFromUtf8(message).c_str(), wideFromUtf8(kApplicationTitle).c_str(),
                MB_OK);
}

namespace {

// While a box is open every other window of the program is disabled (a
// message box disables only its owner); afterwards they are enabled again
// and the active window and the focus come back.
class OtherWindowsDisabled
{
public:
    OtherWindowsDisabled() : m_active(GetActiveWindow()), m_focus(GetFocus())
    {
        EnumThreadWindows(GetCurrentThreadId(), &OtherWindowsDisabled::disable,
                          reinterpret_cast<LPARAM>(&m_disabled));
    }
    ~OtherWindowsDisabled()
    {
        for (HWND window : m_disabled)
            EnableWindow(window, TRUE);
        if (m_active && IsWindow(m_active))
            SetActiveWindow(m_active);
        if (m_focus && IsWindow(m_focus))
            SetFocus(m_focus);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK disable(HWND window, LPARAM disabled)
    {
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
        }
        return TRUE;
    }

    HWND m_active;
    HWND m_focus;
    std::vector<HWND> m_disabled;
};

} // namespace

void ReportUnhandledError(HWND owner, const std::exception& error)
{
    ReleaseCapture();
    const OtherWindowsDisabled disabled;
    MessageBoxW(owner, wideFromUtf8(WithPeriod(error.what())).c_str(),
                wideFromUtf8(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}
