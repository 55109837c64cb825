#include "windows/modal_loop.h"

namespace {

bool dismissed(HWND box)
{
    return GetWindowLongPtrW(box, GWLP_USERDATA) != 0;
}

bool keyHeld(int key)
{
    return GetKeyState(key) < 0;
}

// The box is dismissed, not destroyed, by its keys and buttons: the loop ends,
// enables the owner and only then destroys it.
void dismissBox(HWND box)
{
    SetWindowLongPtrW(box, GWLP_USERDATA, 1);
}

} // namespace

void RunModalBox(HWND box, HWND owner, HWND focus)
{
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOWNORMAL);
    SetFocus(focus);
    MSG msg;
    while (IsWindow(box) && !dismissed(box)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        // A multi-line edit box would keep Enter, Escape and Tab for itself.
        const bool inBox = msg.hwnd == box || IsChild(box, msg.hwnd);
        if (inBox && msg.message == WM_KEYDOWN && !keyHeld(VK_CONTROL) && !keyHeld(VK_MENU)) {
            if ((msg.wParam == VK_RETURN && !keyHeld(VK_SHIFT)) || msg.wParam == VK_ESCAPE) {
                dismissBox(box);
                continue;
            }
            if (msg.wParam == VK_TAB) {
                if (const HWND next = GetNextDlgTabItem(box, GetFocus(), keyHeld(VK_SHIFT)))
                    SetFocus(next);
                continue;
            }
        }
        if (!IsDialogMessageW(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (disableOwner)
        EnableWindow(owner, TRUE);
    if (IsWindow(box))
        DestroyWindow(box);
}

bool DismissedBy(HWND box, UINT message, WPARAM wParam)
{
    if (message == WM_CLOSE ||
        (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))) {
        dismissBox(box);
        return true;
    }
    return false;
}
