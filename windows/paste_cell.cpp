#include "windows/paste_cell.h"

#include "common/pasted_cell.h"
#include "common/user_decimal_separator.h"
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

// What an edit box is, for the paste rule.
struct PasteTarget
{
    PasteBox box;
    std::function<int()> unitIndex;
};

LRESULT pasteCell(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void* data)
{
    const auto* target = static_cast<PasteTarget*>(data);
    if (message == WM_PASTE && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)) {
        if (const std::optional<std::wstring> text = clipboardText(edit)) {
            const std::wstring pasted = WideFromUtf8(PastedText(
                Utf8FromWide(*text), UserDecimalSeparator(), target->box, target->unitIndex()));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The last message: the handler is already taken off the edit box.
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        delete target;
        return result;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void PasteCells(HWND edit, PasteBox box, std::function<int()> unitIndex)
{
    AddMessageHandler(edit, &pasteCell, new PasteTarget {box, std::move(unitIndex)});
}
