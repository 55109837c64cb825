#include "windows/message_handler.h"

#include <commctrl.h>

namespace {

// The handler is the subclass's id, its data the subclass's reference data.
LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &subclassProcedure, id);
    return reinterpret_cast<MessageHandler>(id)(window, message, wParam, lParam,
                                                reinterpret_cast<void*>(data));
}

} // namespace

void AddMessageHandler(HWND window, MessageHandler handler, void* data)
{
    SetWindowSubclass(window, &subclassProcedure, reinterpret_cast<UINT_PTR>(handler),
                      reinterpret_cast<DWORD_PTR>(data));
}

void RemoveMessageHandler(HWND window, MessageHandler handler)
{
    RemoveWindowSubclass(window, &subclassProcedure, reinterpret_cast<UINT_PTR>(handler));
}
