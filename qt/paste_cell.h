// A paste into a single-line edit box puts in the number a spreadsheet cell
// means (PastedText): a cell copied as "1,234,567.00", "￥500" or "500\t600"
// pastes its figure; any other text pastes up to its first line break, as a
// Windows edit box does.
#pragma once

#include "common/pasted_cell.h"

#include <functional>

class QLineEdit;
class QMenu;

// Every paste into `edit`: Ctrl+V and Shift+Insert, the context menu's item
// (which Shift+F10 and the Menu key open, as a right click does), and X11's
// middle button (the selection). Each is one step of the edit's undo. Typed
// text is not touched. `box` says which box `edit` is, and `unitIndex` gives
// the unit that the window has chosen at the time of a paste. `addItems`,
// where given, adds the window's own items to the end of the menu.
void PasteCells(QLineEdit* edit, PasteBox box, std::function<int()> unitIndex,
                std::function<void(QMenu* menu)> addItems = {});
