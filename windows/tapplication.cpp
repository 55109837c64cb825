/*
 * Runs a zero-size top-level window that stands for the program and passes minimising, restoring,
 * closing and activation on to the other windows. Minimising hides the thread's visible windows
 * and notes them in m_hidden; the WM_SIZE that comes with a restore shows them again and empties
 * the list. The main form's handle must be set before showMainForm, which uses it unchecked.
 */
#include "windows/tapplication.h"

#include "common/application_title.h"
#include "common/windows/wide_text.h"
#include "windows/window_class.h"

#include <utility>

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

struct HiddenWindows
{
    HWND application;
    std::vector<HWND>* hidden;
};

// Runs for each top-level window of the thread. Windows that were already hidden stay off the
// list, so a restore does not reveal them.
BOOL CALLBACK hideWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<HiddenWindows*>(parameter);
    if (window != search->application && IsWindowVisible(window)) {
        ShowWindow(window, SW_HIDE);
        search->hidden->push_back(window);
    }
    return TRUE;
}

} // namespace

TApplication::TApplication()
{
    RegisterWindowClass(kWindowClass, &TApplication::windowProcedure, true);
    // In the middle of the screen, of no size: nothing of it is seen but its
    // task-bar button and task-switcher entry.
    m_window =
        CreateWindowExW(0, kWindowClass, WideFromUtf8(kApplicationTitle).c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TApplication::~TApplication()
{
    if (m_window)
        DestroyWindow(m_window);
}

void TApplication::showMainForm(int showCommand)
{
    if (showCommand == SW_SHOWMINNOACTIVE) {
        ShowWindow(m_window, SW_SHOWMINNOACTIVE);
        // The form is not shown here, so it is listed as if minimising had hidden it; the first
        // restore then brings it up.
        m_hidden.push_back(m_mainForm);
        return;
    }
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    ShowWindow(m_mainForm, showCommand);
}

void TApplication::minimize()
{
    if (IsIconic(m_window))
        return;
    HiddenWindows search {m_window, &m_hidden};
    EnumThreadWindows(GetCurrentThreadId(), hideWindow, reinterpret_cast<LPARAM>(&search));
    ShowWindow(m_window, SW_MINIMIZE);
}

// The list is emptied before any window is shown, so a WM_SIZE arriving meanwhile finds nothing
// left to do. A window destroyed while hidden is skipped.
void TApplication::restored()
{
    // An owned window stays above its owner whatever the order of showing.
    for (HWND window : std::exchange(m_hidden, {}))
        if (IsWindow(window))
            ShowWindow(window, SW_SHOW);
    SetForegroundWindow(lastActive());
}

HWND TApplication::lastActive() const
{
    // When no popup was active last, the call returns the window it was given; the main form, null
    // until it is set, then stands in.
    const HWND popup = GetLastActivePopup(m_window);
    return popup != m_window ? popup : m_mainForm;
}

LRESULT CALLBACK TApplication::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    auto* self = WindowObject(window, message, lParam, &TApplication::m_window);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT TApplication::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            minimize();
            return 0;
        case SC_CLOSE: // Close on the task-bar button closes the main window
            if (m_mainForm)
                PostMessageW(m_mainForm, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_SIZE:
        // A size change while nothing is hidden is no restore.
        if (wParam != SIZE_MINIMIZED && !m_hidden.empty())
            restored();
        break;
    case WM_ACTIVATE:
        // Activation passes on to the window the user last worked in.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(m_window)) {
            const HWND popup = lastActive();
            // If that window is null, hidden or disabled, activation falls through to the default
            // handling.
            if (popup && IsWindowVisible(popup) && IsWindowEnabled(popup)) {
                SetActiveWindow(popup);
                return 0;
            }
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
