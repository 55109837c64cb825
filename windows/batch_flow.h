// 批量计算: a sheet of lots (chosen in the system's open dialog, or dropped on
// the window) answered by the batch with the window's choices for what it
// does not say, the answer saved where the user says in the system's save
// dialog (as the sheet is: a workbook or CSV), and the notice of what was
// done shown.
#pragma once

#include "lots/lot.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

class BatchFlow
{
public:
    struct Window
    {
        HWND owner; // of the dialogs, disabled while the batch runs
        std::function<LotValues()> choices; // the window's, as the options name them
        std::function<void(std::string_view message)> showNotice;
    };

    explicit BatchFlow(Window window) : m_window(std::move(window)) { }

    // The menu item: the sheet chosen first.
    void chooseSheet();
    // A sheet given (dropped): its answer saved and said.
    void answerSheet(const std::wstring& sheet);

private:
    Window m_window;
};
