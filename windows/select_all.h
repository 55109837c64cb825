// Ctrl+A in an edit box selects its whole text, as in the Qt window and the
// page: the classic edit control only beeps at it, and a spreadsheet user
// presses it before Ctrl+V.
#pragma once

#include <windows.h>

// Ctrl+A (the control character it types) selects all of `edit`'s text; the
// edit box keeps the rule until it is destroyed.
void SelectAllOnCtrlA(HWND edit);
