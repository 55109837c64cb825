// A paste into a single-line edit box takes the clipboard's text up to its
// first line break, as a Windows edit box does: a cell copied from a
// spreadsheet ("500\n") or a column of cells ("500\n600\n") pastes "500".
#pragma once

class QLineEdit;

// Every paste into `edit`: Ctrl+V and Shift+Insert, the context menu's item,
// and X11's middle button (the selection). Typed text is not touched.
void PasteFirstLineOnly(QLineEdit* edit);
