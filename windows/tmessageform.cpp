/*
 * Measures the message first and builds the whole box around that size: the client area, then the
 * outer frame, then a place centred on the monitor. The window is created hidden and handed to
 * RunModalBox, which is given the owner and the button. The font is created here, shared by both
 * controls and deleted once that loop has returned.
 */
#include "windows/tmessageform.h"

#include "windows/form_font.h"
#include "windows/form_spec.h"
#include "windows/modal_loop.h"
#include "windows/window_class.h"

#include <algorithm>

namespace {

constexpr wchar_t kWindowClass[] = L"TMessageForm";
constexpr int kMargin = 12; // around the text and the button, at 96 pixels per inch
constexpr SIZE kButton {75, 23};

// The text's size, wrapped at word boundaries to at most `width` pixels.
SIZE textSize(HFONT font, const std::wstring& text, int width)
{
    // The text is measured before the box exists, so the screen's device context stands in for the
    // label's.
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT rect {0, 0, width, 0};
    // DT_CALCRECT draws nothing and fits the rectangle to the text: narrower for a short message,
    // wider than `width` if a single word doesn't fit. DT_NOPREFIX matches the label's
    // SS_NOPREFIX, so an ampersand measures as it shows.
    DrawTextW(dc, text.c_str(), int(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {rect.right, rect.bottom};
}

} // namespace

void TMessageForm::showModal(HWND owner, const std::wstring& caption, const std::wstring& message)
{
    RegisterWindowClass(kWindowClass, &TMessageForm::windowProcedure, false);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HFONT font = CreateMessageFont();

    // The monitor that shows the active window, or the primary one.
    const HWND active = GetActiveWindow();
    MONITORINFO monitor {};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(active ? active : owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int dotsPerInch = ScreenDotsPerInch();

    const int margin = form::ScaledPixels(kMargin, dotsPerInch);
    const SIZE button {form::ScaledPixels(kButton.cx, dotsPerInch),
                       form::ScaledPixels(kButton.cy, dotsPerInch)};
    const SIZE text = textSize(font, message, GetSystemMetrics(SM_CXSCREEN) / 2);
    // At 96 pixels per inch a text of 200 by 32 gives a client area of 200 + 24 = 224 by 12 + 32 +
    // 12 + 23 + 12 = 91.
    const int clientWidth = std::max<int>(text.cx, button.cx) + 2 * margin;
    const int clientHeight = margin + text.cy + margin + button.cy + margin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The adjusted frame starts left of and above zero, so the outer size is a difference, not
    // right and bottom.
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const RECT& area = monitor.rcMonitor;
    const HWND box = CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style,
                                     area.left + (area.right - area.left - width) / 2,
                                     area.top + (area.bottom - area.top - height) / 2, width,
                                     height, owner, nullptr, instance, nullptr);
    const HWND label = CreateWindowExW(
        0, L"STATIC", message.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin,
        margin, text.cx, text.cy, box, ChildWindowId(kMessageId), instance, nullptr);
    const HWND ok =
        CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        (clientWidth - button.cx) / 2, margin + text.cy + margin, button.cx,
                        button.cy, box, ChildWindowId(IDOK), instance, nullptr);
    for (HWND control : {label, ok})
        SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);

    // WM_SETFONT leaves the font with its creator, so it has to last until the loop is over.
    RunModalBox(box, owner, ok);
    DeleteObject(font);
}

LRESULT CALLBACK TMessageForm::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    // The one button is the default and the cancel button: Enter, Space and
    // Escape all press it.
    if (DismissedBy(window, message, wParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}
