// What the program's windows share: their classes (the face of a dialog, the
// button face behind and the arrow cursor, and for the main window the
// application icon), the ids of their child windows, and the screen's dots
// per inch that they scale with.
#pragma once

#include <windows.h>

void registerWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon);

// A child window's id as CreateWindowExW takes it.
inline HMENU childWindowId(int id)
{
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The screen's setting (96 at 100 %), as Windows tells it to this program.
int screenDotsPerInch();
