#include "windows/texplanationform.h"

#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "windows/form_font.h"
#include "windows/form_spec.h"
#include "windows/modal_loop.h"
#include "windows/window_class.h"

#include <algorithm>

namespace {

constexpr wchar_t kWindowClass[] = L"TExplanationForm";
// At 96 pixels per inch: the margin, a button, and the text's least area.
constexpr int kMargin = 8;
constexpr SIZE kButton {75, 23};
constexpr SIZE kLeastText {240, 120};
constexpr int kLabelHeight = 16;

// The edit box's lines end in CR LF.
std::wstring withCrLf(const std::wstring& text)
{
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    return lines;
}

// The work area of the monitor that holds `window` (the screen but the task bar).
RECT workAreaOf(HWND window)
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// The size of `text`'s lines in `font`: the widest line, and their height.
SIZE textExtent(const std::wstring& text, HFONT font)
{
    const TextMeasure measure(font);
    SIZE extent {0, 0};
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        extent.cx = std::max(extent.cx, measure.extent(text.substr(start, end - start).c_str()).cx);
        extent.cy += measure.lineHeight();
        if (end >= text.size())
            break;
        start = end + 1;
    }
    if (!text.empty() && text.back() == L'\n')
        extent.cy -= measure.lineHeight(); // no line after the last line end
    return extent;
}

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME;

// Where the box and its controls go, in the screen's pixels.
struct BoxLayout
{
    int margin = 0;
    SIZE button {};
    int labelHeight = 0;
    SIZE area {}; // the text's
    DWORD scrollBars = 0; // the text's, where its lines do not fit
    int clientWidth = 0;
    int buttonsTop = 0;
    RECT window {}; // the box's frame on the screen
};

// The text's area fits its lines in the box's own font, with the edit box's
// frame and margins, within the work area of the owner's monitor; a scroll
// bar only where the lines do not fit there. The box is centred over the
// owner, and wholly inside the work area.
BoxLayout boxLayout(HWND owner, const std::wstring& text, HFONT font)
{
    const int dotsPerInch = ScreenDotsPerInch();
    const auto scaled = [dotsPerInch](int pixels) {
        return form::ScaledPixels(pixels, dotsPerInch);
    };
    BoxLayout layout;
    layout.margin = scaled(kMargin);
    layout.button = {scaled(kButton.cx), scaled(kButton.cy)};
    layout.labelHeight = scaled(kLabelHeight);
    const int margin = layout.margin;
    const RECT work = workAreaOf(owner);
    const SIZE lines = textExtent(text, font);
    RECT chrome {0, 0, 0, 0};
    AdjustWindowRectEx(&chrome, kBoxStyle, FALSE, kBoxExStyle);
    const int edgeAndMargins = 2 * GetSystemMetrics(SM_CXEDGE) + scaled(8);
    const SIZE room {work.right - work.left - (chrome.right - chrome.left) - 2 * margin,
                     work.bottom - work.top - (chrome.bottom - chrome.top) - 3 * margin -
                         layout.labelHeight - layout.button.cy};
    SIZE area {std::max<LONG>(scaled(kLeastText.cx), lines.cx + edgeAndMargins),
               std::max<LONG>(scaled(kLeastText.cy), lines.cy + edgeAndMargins)};
    if (area.cy > room.cy) {
        layout.scrollBars |= WS_VSCROLL;
        area.cx += GetSystemMetrics(SM_CXVSCROLL);
    }
    if (area.cx > room.cx) {
        layout.scrollBars |= WS_HSCROLL;
        area.cy += GetSystemMetrics(SM_CYHSCROLL);
    }
    layout.area = {std::min(area.cx, room.cx), std::min(area.cy, room.cy)};
    layout.clientWidth = margin + layout.area.cx + margin;
    layout.buttonsTop = margin + layout.labelHeight + layout.area.cy + margin;
    RECT frame {0, 0, layout.clientWidth, layout.buttonsTop + layout.button.cy + margin};
    AdjustWindowRectEx(&frame, kBoxStyle, FALSE, kBoxExStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT over {};
    GetWindowRect(owner, &over);
    const auto within = [](LONG place, LONG size, LONG low, LONG high) {
        return std::max(low, std::min(place, high - size));
    };
    const LONG left =
        within(over.left + (over.right - over.left - width) / 2, width, work.left, work.right);
    const LONG top =
        within(over.top + (over.bottom - over.top - height) / 2, height, work.top, work.bottom);
    layout.window = {left, top, left + width, top + height};
    return layout;
}

// The label, the text, 复制 and 关闭 in `box`; the text's edit box.
HWND addControls(HWND box, const BoxLayout& layout, const std::wstring& text, HFONT font)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int margin = layout.margin;
    const SIZE button = layout.button;
    // The label comes just before the text in the z-order, which names it.
    const HWND label =
        CreateWindowExW(0, L"STATIC", (WideFromUtf8(kExplanationTitle) + L"：").c_str(),
                        WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin, margin,
                        layout.area.cx, layout.labelHeight, box, nullptr, instance, nullptr);
    const HWND edit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", withCrLf(text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | layout.scrollBars | ES_MULTILINE |
                            ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                        margin, margin + layout.labelHeight, layout.area.cx, layout.area.cy, box,
                        ChildWindowId(TExplanationForm::kTextId), instance, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    const HWND copy = CreateWindowExW(0, L"BUTTON", WideFromUtf8(kCopyCaption).c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                      layout.clientWidth - margin - 2 * button.cx - margin,
                                      layout.buttonsTop, button.cx, button.cy, box,
                                      ChildWindowId(TExplanationForm::kCopyId), instance, nullptr);
    const HWND close =
        CreateWindowExW(0, L"BUTTON", WideFromUtf8(kCloseCaption).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        layout.clientWidth - margin - button.cx, layout.buttonsTop, button.cx,
                        button.cy, box, ChildWindowId(IDOK), instance, nullptr);
    for (HWND control : {label, edit, copy, close})
        SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    return edit;
}

} // namespace

void TExplanationForm::showModal(HWND owner, const std::wstring& caption, const std::wstring& text,
                                 HFONT font)
{
    RegisterWindowClass(kWindowClass, &TExplanationForm::windowProcedure, false);
    const BoxLayout layout = boxLayout(owner, text, font);
    const RECT& place = layout.window;
    const HWND box =
        CreateWindowExW(kBoxExStyle, kWindowClass, caption.c_str(), kBoxStyle, place.left,
                        place.top, place.right - place.left, place.bottom - place.top, owner,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND edit = addControls(box, layout, text, font);
    RunModalBox(box, owner, edit);
}

LRESULT CALLBACK TExplanationForm::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kCopyId) {
        // The text as the box shows it, its lines in CR LF as Windows' text
        // has them; a beep, as an edit box gives, when it could not be copied.
        if (!PutOnClipboard(window, WindowText(GetDlgItem(window, kTextId))))
            MessageBeep(MB_ICONWARNING);
        return 0;
    }
    if (DismissedBy(window, message, wParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}
