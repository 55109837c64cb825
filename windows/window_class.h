// What the program's windows share: their classes (the face of a dialog, the
// button face behind and the arrow cursor, and for the main window the
// application icon), the ids of their child windows, the screen's dots per
// inch that they scale with, and the reading of their texts.
#pragma once

#include <windows.h>

#include <string>

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon);

// The object behind one of the program's windows, which CreateWindowExW was
// given as its last argument: bound to the window on WM_NCCREATE, the
// window's first message, with its `handle` member set, and let go on
// WM_NCDESTROY, its last, which then takes the system's default handling.
// Null outside that span.
template<class Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam, HWND Object::*handle)
{
    if (message == WM_NCCREATE) {
        auto* object =
            static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        object->*handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object && message == WM_NCDESTROY) {
        object->*handle = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return nullptr;
    }
    return object;
}

// A child window's id as CreateWindowExW takes it.
inline HMENU ChildWindowId(int id)
{
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The screen's setting (96 at 100 %), as Windows tells it to this program.
int ScreenDotsPerInch();

// The text of a window or control, whole.
std::wstring WindowText(HWND window);

// Puts `text` on the clipboard, for `owner` (nullptr: the calling task);
// false if the clipboard stayed busy or refused it.
bool PutOnClipboard(HWND owner, const std::wstring& text);
