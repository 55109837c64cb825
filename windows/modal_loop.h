// The modal loop of the program's own boxes (the notice box, the box of
// 计算明细): the box runs until it is dismissed, its owner disabled meanwhile.
#pragma once

#include <windows.h>

// Shows `box`, puts the focus on `focus` and dispatches messages until the box
// is dismissed (DismissedBy) or destroyed. Like the system's message box, it
// disables the owner while the box is open and enables it again before the box
// goes away, so that the activation returns there. A quit message goes on to
// the main loop. Enter presses the focused push button, and elsewhere
// dismisses the box; Escape dismisses it. As in a dialog, the focused push
// button shows the default border, the default one (IDOK) while none has the
// focus.
void RunModalBox(HWND box, HWND owner, HWND focus);

// What a box's window procedure does for its buttons: IDOK and IDCANCEL (its
// default and cancel buttons), the close box and Alt+F4 dismiss the box (the
// loop ends, and destroys the box once its owner is enabled again); true when
// `message` was one of them.
bool DismissedBy(HWND box, UINT message, WPARAM wParam);
