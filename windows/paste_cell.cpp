#include "windows/paste_cell.h"

#include "common/pasted_cell.h"
#include "common/windows/user_decimal_separator.h"
#include "common/windows/wide_text.h"

#include <optional>
#include <string>

namespace {

// The edit box's own window procedure, kept on the edit box.
constexpr wchar_t kProperty[] = L"zhongbiaofei.PasteCells";

// The clipboard's text, none where it holds none or cannot be opened.
std::optional<std::wstring> clipboardText(HWND owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

LRESULT CALLBACK pasteProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(edit, kProperty));
    if (message == WM_PASTE && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)) {
        if (const std::optional<std::wstring> text = clipboardText(edit)) {
            const std::wstring pasted =
                WideFromUtf8(PastedText(Utf8FromWide(*text), UserDecimalSeparator()));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropW(edit, kProperty);
    }
    return CallWindowProcW(own, edit, message, wParam, lParam);
}

} // namespace

void PasteCells(HWND edit)
{
    SetPropW(edit, kProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC)));
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&pasteProcedure));
}
