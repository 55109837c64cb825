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

bool isPushButton(HWND control)
{
    wchar_t name[8] {};
    GetClassNameW(control, name, 8);
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(name, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// As in a dialog: the push button that has the focus shows the default
// border, and the box's default button (IDOK) shows it while no button has it.
void showDefaultButton(HWND box, HWND focus)
{
    const HWND chosen =
        focus && IsChild(box, focus) && isPushButton(focus) ? focus : GetDlgItem(box, IDOK);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!isPushButton(child))
            continue;
        const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        const LONG wanted = child == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if (type != wanted)
            SendMessageW(child, BM_SETSTYLE, WPARAM(wanted), TRUE);
    }
}

} // namespace

void RunModalBox(HWND box, HWND owner, HWND focus)
{
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOWNORMAL);
    SetFocus(focus);
    HWND focused = focus;
    showDefaultButton(box, focused);
    const auto followFocus = [box, &focused] {
        if (IsWindow(box) && GetFocus() != focused) {
            focused = GetFocus();
            showDefaultButton(box, focused);
        }
    };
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
            if (msg.wParam == VK_RETURN && !keyHeld(VK_SHIFT)) {
                // Enter presses the focused button, else the default one.
                const HWND button = GetFocus();
                if (button && IsChild(box, button) && isPushButton(button))
                    SendMessageW(button, BM_CLICK, 0, 0);
                else
                    dismissBox(box);
                continue;
            }
            if (msg.wParam == VK_ESCAPE) {
                dismissBox(box);
                continue;
            }
            if (msg.wParam == VK_TAB) {
                if (const HWND next = GetNextDlgTabItem(box, GetFocus(), keyHeld(VK_SHIFT)))
                    SetFocus(next);
                followFocus();
                continue;
            }
        }
        if (!IsDialogMessageW(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        followFocus();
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
