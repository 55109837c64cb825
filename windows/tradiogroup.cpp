/*
 * Creates the radio buttons of a group and keeps track of the selected one. createItems stores the
 * buttons in item order, so a position in m_items is the index that indexOf returns and
 * setItemIndex compares. The selection lives in m_itemIndex and in the buttons' check marks and
 * tab stops, which change together here. createItems appends, so it is meant to run once per
 * group, before the other methods are of use.
 */
#include "windows/tradiogroup.h"

#include "common/radio_layout.h"
#include "windows/window_class.h"

#include <algorithm>

void TRadioGroup::createItems(HWND parent, const form::ControlSpec& spec, form::Rect place,
                              int firstItemId, HFONT font, int fontHeight)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int count = int(spec.items.size());
    for (int i = 0; i < count; ++i) {
        const RadioItemPlace item =
            RadioItemPlaceIn(place.width, place.height, fontHeight, spec.columns, count, i);
        // Made in the state that setItemIndex gives: the selected item
        // checked and the one tab stop.
        const bool selected = i == spec.itemIndex;
        // BS_RADIOBUTTON does not check itself on a click, unlike the automatic style, so the
        // check has to be set by message. WS_GROUP on item 0 alone starts one group that takes in
        // the items after it. Ids run on from firstItemId: item 2 has firstItemId + 2.
        const HWND button =
            CreateWindowExW(0, L"BUTTON", spec.items[std::size_t(i)],
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_RADIOBUTTON |
                                (i == 0 ? WS_GROUP : 0) | (selected ? WS_TABSTOP : 0),
                            place.left + item.left, place.top + item.top, item.width, item.height,
                            parent, ChildWindowId(firstItemId + i), instance, nullptr);
        SendMessageW(button, WM_SETFONT, WPARAM(font), FALSE);
        if (selected)
            SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
        m_items.push_back(button);
    }
    m_itemIndex = spec.itemIndex;
}

int TRadioGroup::indexOf(HWND window) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), window);
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

void TRadioGroup::setItemIndex(int index)
{
    m_itemIndex = index;
    // Visits all the items, so the old selection needs no lookup: with index 1 of three, items 0
    // and 2 are cleared.
    for (int i = 0; i < count(); ++i) {
        const HWND button = item(i);
        SendMessageW(button, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        // Only the WS_TABSTOP bit may change; the rest of the style is read and written back.
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        SetWindowLongPtrW(button, GWL_STYLE, i == index ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}
