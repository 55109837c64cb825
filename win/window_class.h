// The program's window classes: the face of a dialog (the button face
// behind, the arrow cursor) and, for the main window, the application icon.
#pragma once

#include <windows.h>

void registerWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon);
