// A window whose client area scrolls when it is smaller than the extent of
// its controls: the scroll bars show only then, and scrolling moves the
// child windows.
#pragma once

#include <windows.h>

class Scroller
{
public:
    void setExtent(SIZE extent) { m_extent = extent; }
    // After WM_SIZE: the scroll ranges for the new client size.
    void update(HWND window);
    // WM_HSCROLL (bar SB_HORZ) or WM_VSCROLL (SB_VERT).
    void scroll(HWND window, int bar, WORD request);

private:
    void scrollTo(HWND window, int bar, int position);

    SIZE m_extent {};
    POINT m_offset {};
};
