/*
 * Builds a hidden box with a label, a bar and one button, and records a cancel as a flag that
 * stays set. Keys set the flag in handleKey, which the caller's message loop must ask before
 * dispatching; the button and the close box set it in windowProcedure. Neither path closes the
 * window: the caller reads the flag, and the destructor takes the window down.
 */
#include "windows/tprogressform.h"

#include "windows/form_font.h"
#include "windows/form_spec.h"
#include "windows/window_class.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kWindowClass[] = L"TProgressForm";
// At 96 pixels per inch: the margin around the controls, the bar's width and
// height, the label's height and the button's size.
constexpr int kMargin = 12;
constexpr SIZE kBar {320, 18};
constexpr int kLabelHeight = 16;
constexpr SIZE kButton {75, 23};

} // namespace

TProgressForm::TProgressForm(HWND owner, const std::wstring& caption,
                             const std::wstring& cancelCaption)
    : m_font(CreateMessageFont())
{
    RegisterWindowClass(kWindowClass, &TProgressForm::windowProcedure, false);
    // The bar's window class has to be registered before a window of it can be created.
    const INITCOMMONCONTROLSEX controls {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    const int dpi = ScreenDotsPerInch();
    const auto px = [dpi](int pixels) { return form::ScaledPixels(pixels, dpi); };
    // At 96 pixels per inch: width 24 + 320 = 344, label at 12, bar at 12 + 16 + 6 = 34, button at
    // 34 + 18 + 12 = 64, height 64 + 23 + 12 = 99.
    const int width = px(kMargin) * 2 + px(kBar.cx);
    const int labelTop = px(kMargin), barTop = labelTop + px(kLabelHeight) + px(kMargin) / 2;
    const int buttonTop = barTop + px(kBar.cy) + px(kMargin);
    const int height = buttonTop + px(kButton.cy) + px(kMargin);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame {0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT ownerPlace {};
    GetWindowRect(owner, &ownerPlace);
    const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // `this` goes along as the creation parameter, through which windowProcedure can find the
    // object from WM_NCCREATE on.
    m_window = CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style,
                               (ownerPlace.left + ownerPlace.right - outerWidth) / 2,
                               (ownerPlace.top + ownerPlace.bottom - outerHeight) / 2, outerWidth,
                               outerHeight, owner, nullptr, instance, this);
    const HWND label = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, px(kMargin), labelTop,
        px(kBar.cx), px(kLabelHeight), m_window, ChildWindowId(kLabelId), instance, nullptr);
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, px(kMargin),
                                     barTop, px(kBar.cx), px(kBar.cy), m_window,
                                     ChildWindowId(kBarId), instance, nullptr);
    // The range matches setProgress's thousandths: 250 fills a quarter of the bar.
    SendMessageW(bar, PBM_SETRANGE32, 0, 1000);
    const HWND cancel = CreateWindowExW(
        0, L"BUTTON", cancelCaption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        (width - px(kButton.cx)) / 2, buttonTop, px(kButton.cx), px(kButton.cy), m_window,
        ChildWindowId(IDCANCEL), instance, nullptr);
    for (const HWND control : {label, cancel})
        SendMessageW(control, WM_SETFONT, WPARAM(m_font), FALSE);
}

TProgressForm::~TProgressForm()
{
    // The window goes before the font, which its label and button use until they are destroyed.
    if (m_window)
        DestroyWindow(m_window);
    DeleteObject(m_font);
}

void TProgressForm::show()
{
    ShowWindow(m_window, SW_SHOWNORMAL);
    // With the focus on the button, Space presses it through the ordinary dispatch; handleKey
    // doesn't take that key.
    SetFocus(GetDlgItem(m_window, IDCANCEL));
}

void TProgressForm::setProgress(const std::wstring& label, int permille)
{
    SetDlgItemTextW(m_window, kLabelId, label.c_str());
    // The bar itself limits a position outside 0 to 1000 to the nearer end.
    SendDlgItemMessageW(m_window, kBarId, PBM_SETPOS, WPARAM(permille), 0);
}

bool TProgressForm::handleKey(MSG& message)
{
    // Only key presses meant for this box or its controls are taken; for the rest, false tells the
    // caller to dispatch as usual.
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd)))
        return false;
    if (message.wParam == VK_ESCAPE || message.wParam == VK_RETURN) {
        m_cancelled = true;
        return true;
    }
    return message.wParam == VK_TAB; // the one button keeps the focus
}

LRESULT CALLBACK TProgressForm::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    auto* self = WindowObject(window, message, lParam, &TProgressForm::m_window);
    // Answering WM_CLOSE here keeps DefWindowProcW from destroying the window, so setProgress
    // still has its controls after a cancel. `self` is checked because messages can arrive before
    // the object is tied to the window.
    if (self && (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL))) {
        self->m_cancelled = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
