// The context menu of an edit box with an item of the program's own after the
// system's items.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Takes over the context menu of `edit` (a right click, the Menu key,
// Shift+F10): the system's own menu of an edit box, in the system's language
// and with its items greyed as the edit box greys them, carried out as the
// edit box carries them out; then a separator and the program's items.
class EditContextMenu
{
public:
    // An item of the program's, greyed unless `enabled()` holds, which runs
    // `chosen` once the menu has closed.
    struct Item
    {
        std::wstring caption;
        std::function<bool()> enabled;
        std::function<void()> chosen;
    };

    EditContextMenu(HWND edit, std::vector<Item> items);
    ~EditContextMenu();
    EditContextMenu(const EditContextMenu&) = delete;
    EditContextMenu& operator=(const EditContextMenu&) = delete;

    // The id of the first of the program's items in the menu; the others follow.
    static constexpr UINT kFirstItemId = 0x7F01;

private:
    static LRESULT editMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void* self);
    void show(POINT screen);

    HWND m_edit;
    std::vector<Item> m_items;
};
