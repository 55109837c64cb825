#include "windows/select_all.h"

#include "windows/message_handler.h"

#include <commctrl.h>

namespace {

constexpr WPARAM kCtrlA = 0x01; // the character that Ctrl+A types

LRESULT selectAll(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void*)
{
    if (message == WM_CHAR && wParam == kCtrlA) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void SelectAllOnCtrlA(HWND edit)
{
    AddMessageHandler(edit, &selectAll, nullptr);
}
