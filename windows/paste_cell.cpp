#include "windows/paste_cell.h"

#include "common/pasted_cell.h"
#include "common/windows/user_decimal_separator.h"
#include "common/windows/wide_text.h"
#include "windows/message_handler.h"

#include <commctrl.h>

#include <optional>
#include <string>

namespace {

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

LRESULT pasteCell(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void*)
{
    if (message == WM_PASTE && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)) {
        if (const std::optional<std::wstring> text = clipboardText(edit)) {
            const std::wstring pasted =
                WideFromUtf8(PastedText(Utf8FromWide(*text), UserDecimalSeparator()));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        }
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void PasteCells(HWND edit)
{
    AddMessageHandler(edit, &pasteCell, nullptr);
}
