// A paste into an edit box of the price, the rate or the discount puts in the
// number a spreadsheet cell means (PastedText, the Qt window's rule too): a
// cell copied as "1,234,567.00", "￥500" or "500\t600" pastes its figure; any
// other text up to its first line break, as the edit box itself pastes it.
#pragma once

#include "common/pasted_cell.h"

#include <windows.h>

#include <functional>

// Every paste into `edit`: Ctrl+V, Shift+Insert and the edit menu's 粘贴 all
// come as WM_PASTE. Each is one step of the edit box's undo. Typed text is
// not touched. `box` says which box `edit` is, and `unitIndex` gives the unit
// that the window has chosen at the time of a paste. The edit box keeps the
// rule until it is destroyed.
void PasteCells(HWND edit, PasteBox box, std::function<int()> unitIndex);
