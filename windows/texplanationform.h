// The box that shows how a fee was reached: the explanation of one
// calculation, to read, select and copy.
#pragma once

#include <windows.h>

#include <string>

// A modal box of the program's own, captioned with the application title: the
// label 计算明细 (which names the text for a screen reader), the text in a
// read-only edit box that selects, sized to show every line whole (it scrolls
// only where the screen is too small), a button 复制 that puts the whole text
// on the clipboard, and 关闭. Enter presses the focused button (from the text
// it closes the box); Escape, the close box and Alt+F4 close it. Centred over
// its owner inside the work area of the owner's monitor, in the form's font.
class TExplanationForm
{
public:
    // Shows the box and returns when the user has closed it; `text` in lines
    // ended by LF.
    static void showModal(HWND owner, const std::wstring& caption, const std::wstring& text,
                          HFONT font);

    static constexpr int kTextId = 101;
    static constexpr int kCopyId = 102;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
};
