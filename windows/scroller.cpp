/*
 * Keeps a window's scroll bars and the place of its child windows in step. The bars hold the
 * range, page and position, while m_offset records how far the children have already been moved.
 * Both update and scroll end in scrollTo, which shifts the children by the difference.
 */
#include "windows/scroller.h"

#include <algorithm>

void Scroller::update(HWND window)
{
    // Showing one bar can make the other necessary: settle twice.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client;
        GetClientRect(window, &client);
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
            // Positions are pixels and nMax is inclusive: an extent of 500 gives 0 to 499, and a
            // page of 300 leaves 200 as the last position.
            info.nMax = (bar == SB_HORZ ? m_extent.cx : m_extent.cy) - 1;
            info.nPage = UINT(bar == SB_HORZ ? client.right : client.bottom);
            SetScrollInfo(window, bar, &info, TRUE);
        }
    }
    // A larger window may need less scrolling than before.
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, bar, &info);
        scrollTo(window, bar, info.nPos);
    }
}

void Scroller::scroll(HWND window, int bar, WORD request)
{
    SCROLLINFO info {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= 12;
        break;
    case SB_LINEDOWN:
        position += 12;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Read from the bar in 32 bits, as the scroll message carries only 16.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    // The inner max keeps the upper bound from falling below nMin, which clamp forbids: an extent
    // of 200 with a page of 300 gives -100, raised to 0.
    position =
        std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - int(info.nPage) + 1));
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
    scrollTo(window, bar, position);
}

void Scroller::scrollTo(HWND window, int bar, int position)
{
    LONG& offset = bar == SB_HORZ ? m_offset.x : m_offset.y;
    // Going from 0 to 12 gives -12, which moves the children up or left.
    const int delta = offset - position;
    if (delta == 0)
        return;
    offset = position;
    ScrollWindowEx(window, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
