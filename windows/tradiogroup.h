// A captioned group of radio items with one always selected, laid out in
// columns that fill from the top: a group box with radio buttons that are
// its siblings at the places inside it (a group box passes no notifications
// on). Only the selected item is a tab stop.
#pragma once

#include "windows/form_spec.h"

#include <windows.h>

#include <vector>

class TRadioGroup
{
public:
    // The items on `parent`, at their places in the group's place there;
    // the group box around them is the form's, made after them so that it
    // lies under them.
    void createItems(HWND parent, const form::ControlSpec& spec, form::Rect place, int firstItemId,
                     HFONT font, int fontHeight);

    HWND item(int index) const { return m_items[std::size_t(index)]; }
    int count() const { return int(m_items.size()); }
    // The item that `window` is, or -1.
    int indexOf(HWND window) const;

    int itemIndex() const { return m_itemIndex; }
    // Selects an item without telling anyone.
    void setItemIndex(int index);

private:
    std::vector<HWND> m_items;
    int m_itemIndex = -1;
};
