// Where a radio group puts its items, equal-width columns below the caption,
// each filled from the top, and which item an arrow key moves to. Both windows
// (Qt, and the Windows API) use it; the page places its items by the same rule.
#pragma once

#include <algorithm>

struct RadioItemPlace
{
    int left, top, width, height; // relative to the group
};

// The place of item `index` of `count` in a group of the given size, whose
// caption font is `fontHeight` pixels high.
constexpr RadioItemPlace RadioItemPlaceIn(int groupWidth, int groupHeight, int fontHeight,
                                          int columns, int count, int index)
{
    const int rows = (count + columns - 1) / columns;
    const int top = fontHeight + 2;
    const int columnWidth = (groupWidth - 10) / columns;
    const int rowHeight = std::max(1, (groupHeight - top - 4) / rows);
    return {5 + (index / rows) * columnWidth, top + (index % rows) * rowHeight, columnWidth,
            rowHeight};
}

// Whether an arrow key held with these modifiers moves through a radio group:
// alone, with Shift or with Ctrl, as the Windows radio button takes it; with
// Alt (a system key on Windows, history in a browser) or the Windows or
// Command key, it does nothing there.
constexpr bool ArrowMovesRadioItem(bool alt, bool meta)
{
    return !alt && !meta;
}

// The item that an arrow key moves to from item `index` of `count`: the next
// one (`step` 1, Right or Down) or the one before (-1, Left or Up), round
// from the last to the first and back.
constexpr int NextRadioItem(int index, int step, int count)
{
    return (index + step + count) % count;
}
