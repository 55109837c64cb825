// The context menu of an edit box with an item of the program's own after the
// system's items.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Takes over the context menu of `edit` (a right click, the Menu key,
// Shift+F10): the system's own menu of an edit box, in the system's language
// and with its items greyed as the edit box greys them, carried out as the
// edit box carries them out; then a separator and `item`, greyed unless
// `enabled()` holds, which runs `chosen` once the menu has closed.
class EditContextMenu
{
public:
    EditContextMenu(HWND edit, std::wstring item, std::function<bool()> enabled,
                    std::function<void()> chosen);
    ~EditContextMenu();
    EditContextMenu(const EditContextMenu&) = delete;
    EditContextMenu& operator=(const EditContextMenu&) = delete;

    // The id of the item in the menu.
    static constexpr UINT kItemId = 0x7F01;

private:
    static LRESULT editMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void* self);
    void show(POINT screen);

    HWND m_edit;
    std::wstring m_item;
    std::function<bool()> m_enabled;
    std::function<void()> m_chosen;
};
