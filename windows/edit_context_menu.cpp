#include "windows/edit_context_menu.h"

#include "windows/message_handler.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

namespace {

// The items of an edit box's menu, by the messages they send it.
constexpr UINT kEditItems[] = {EM_UNDO, WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL};

bool isEditItem(UINT id)
{
    for (const UINT item : kEditItems)
        if (item == id)
            return true;
    return false;
}

bool isSeparator(HMENU menu, int position)
{
    return GetMenuItemID(menu, position) == 0 &&
        (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_SEPARATOR);
}

// No separator first, last or after another.
void dropStraySeparators(HMENU menu)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const bool last = i == GetMenuItemCount(menu) - 1;
        if (isSeparator(menu, i) && (i == 0 || last || isSeparator(menu, i - 1)))
            DeleteMenu(menu, UINT(i), MF_BYPOSITION);
    }
}

// The system's menu of an edit box: user32's resource (named EDITMENU under
// wine, number 1 on Windows), else the same items in Chinese.
HMENU editMenu()
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const wchar_t* const names[] = {L"EDITMENU", MAKEINTRESOURCEW(1)};
    for (const wchar_t* name : names) {
        if (const HMENU loaded = LoadMenuW(user32, name)) {
            const HMENU popup = GetSubMenu(loaded, 0);
            // Only the edit box's own commands: the system's others (reading
            // order, input method) belong to its own handling.
            if (popup) {
                RemoveMenu(loaded, 0, MF_BYPOSITION);
                DestroyMenu(loaded);
                for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
                    const UINT id = GetMenuItemID(popup, i);
                    if (id != 0 && !isEditItem(id))
                        DeleteMenu(popup, UINT(i), MF_BYPOSITION);
                }
                dropStraySeparators(popup);
                return popup;
            }
            DestroyMenu(loaded);
        }
    }
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, EM_UNDO, L"撤消(&U)");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, WM_CUT, L"剪切(&T)");
    AppendMenuW(popup, MF_STRING, WM_COPY, L"复制(&C)");
    AppendMenuW(popup, MF_STRING, WM_PASTE, L"粘贴(&P)");
    AppendMenuW(popup, MF_STRING, WM_CLEAR, L"删除(&D)");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, EM_SETSEL, L"全选(&A)");
    return popup;
}

// Greys the items as the edit box does.
void greyAsTheEditBox(HMENU menu, HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const bool selection = start != end;
    const bool readOnly = (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0;
    const DWORD length = DWORD(GetWindowTextLengthW(edit));
    const auto grey = [menu](UINT id, bool enabled) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    for (const UINT undo : {EM_UNDO, WM_UNDO})
        grey(undo, !readOnly && SendMessageW(edit, EM_CANUNDO, 0, 0));
    grey(WM_CUT, !readOnly && selection);
    grey(WM_COPY, selection);
    grey(WM_PASTE, !readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT));
    grey(WM_CLEAR, !readOnly && selection);
    grey(EM_SETSEL, start != 0 || end != length);
}

} // namespace

EditContextMenu::EditContextMenu(HWND edit, std::vector<Item> items)
    : m_edit(edit), m_items(std::move(items))
{
    AddMessageHandler(edit, &EditContextMenu::editMessage, this);
}

EditContextMenu::~EditContextMenu()
{
    if (IsWindow(m_edit))
        RemoveMessageHandler(m_edit, &EditContextMenu::editMessage);
}

LRESULT EditContextMenu::editMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     void* data)
{
    auto* self = static_cast<EditContextMenu*>(data);
    if (message == WM_CONTEXTMENU) {
        POINT screen {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (lParam == -1) { // from the keyboard: at the edit box's middle
            RECT client {};
            GetClientRect(edit, &client);
            screen = {client.right / 2, client.bottom / 2};
            ClientToScreen(edit, &screen);
        }
        self->show(screen);
        return 0;
    }
    // Shift+F10 asks for the menu as the Menu key does.
    if (message == WM_SYSKEYDOWN && wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        SendMessageW(edit, WM_CONTEXTMENU, WPARAM(edit), -1);
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void EditContextMenu::show(POINT screen)
{
    SetFocus(m_edit);
    const HMENU menu = editMenu();
    greyAsTheEditBox(menu, m_edit);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        AppendMenuW(menu, MF_STRING | (m_items[i].enabled() ? MF_ENABLED : MF_GRAYED),
                    kFirstItemId + i, m_items[i].caption.c_str());
    const UINT id = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                        screen.x, screen.y, 0, m_edit, nullptr));
    DestroyMenu(menu);
    if (id >= kFirstItemId && id < kFirstItemId + m_items.size())
        m_items[id - kFirstItemId].chosen();
    else if (id == EM_SETSEL)
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
    else if (isEditItem(id))
        SendMessageW(m_edit, id, 0, 0);
}
