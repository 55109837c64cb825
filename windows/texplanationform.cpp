#include "windows/texplanationform.h"

#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "windows/form_spec.h"
#include "windows/modal_loop.h"
#include "windows/window_class.h"

#include <algorithm>

namespace {

constexpr wchar_t kWindowClass[] = L"TExplanationForm";
// At 96 pixels per inch: the margin, a button, and the text's area, wide and
// high enough for an explanation of every bracket.
constexpr int kMargin = 8;
constexpr SIZE kButton {75, 23};
constexpr SIZE kText {440, 230};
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

} // namespace

void TExplanationForm::showModal(HWND owner, const std::wstring& caption, const std::wstring& text,
                                 HFONT font)
{
    RegisterWindowClass(kWindowClass, &TExplanationForm::windowProcedure, false);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dotsPerInch = ScreenDotsPerInch();
    const auto scaled = [dotsPerInch](int pixels) {
        return form::ScaledPixels(pixels, dotsPerInch);
    };

    const int margin = scaled(kMargin);
    const SIZE button {scaled(kButton.cx), scaled(kButton.cy)};
    const SIZE area {scaled(kText.cx), scaled(kText.cy)};
    const int labelHeight = scaled(kLabelHeight);
    const int clientWidth = margin + area.cx + margin;
    const int buttonsTop = margin + labelHeight + area.cy + margin;
    const int clientHeight = buttonsTop + button.cy + margin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT over {};
    GetWindowRect(owner, &over);
    const HWND box = CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style,
                                     std::max(0L, over.left + (over.right - over.left - width) / 2),
                                     std::max(0L, over.top + (over.bottom - over.top - height) / 2),
                                     width, height, owner, nullptr, instance, nullptr);

    // The label comes just before the text in the z-order, which names it.
    const HWND label =
        CreateWindowExW(0, L"STATIC", (WideFromUtf8(kExplanationTitle) + L"：").c_str(),
                        WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin, margin, area.cx,
                        labelHeight, box, nullptr, instance, nullptr);
    const HWND edit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", withCrLf(text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                            ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                        margin, margin + labelHeight, area.cx, area.cy, box, ChildWindowId(kTextId),
                        instance, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    const HWND copy =
        CreateWindowExW(0, L"BUTTON", WideFromUtf8(kCopyCaption).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        clientWidth - margin - 2 * button.cx - margin, buttonsTop, button.cx,
                        button.cy, box, ChildWindowId(kCopyId), instance, nullptr);
    const HWND close = CreateWindowExW(0, L"BUTTON", WideFromUtf8(kCloseCaption).c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                       clientWidth - margin - button.cx, buttonsTop, button.cx,
                                       button.cy, box, ChildWindowId(IDOK), instance, nullptr);
    for (HWND control : {label, edit, copy, close})
        SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);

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
