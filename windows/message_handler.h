// A handler that sees a window's messages before the window's own procedure,
// for the edit boxes whose pastes and menu the window takes over.
#pragma once

#include <windows.h>

// Sees each message of its window first, with the `data` it was added with;
// passes on what it does not take with DefSubclassProc.
using MessageHandler = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   void* data);

// Puts `handler` in front of `window`'s procedure and of the handlers added
// before it (comctl32's window subclassing): several stand on one window,
// each known by its handler. It stays until RemoveMessageHandler or the
// window's destruction.
void AddMessageHandler(HWND window, MessageHandler handler, void* data);
void RemoveMessageHandler(HWND window, MessageHandler handler);
