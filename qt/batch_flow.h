// 批量计算: a sheet of lots (chosen in a file dialog, or dropped on the
// window) answered by the batch with the window's choices for what it does
// not say, the answer saved where the user says (as the sheet is: a
// workbook or CSV), and the notice of what was done shown.
#pragma once

#include "lots/lot.h"

#include <QString>

#include <functional>

class QWidget;

class BatchFlow
{
public:
    struct Window
    {
        QWidget* parent; // of the dialogs
        std::function<LotValues()> choices; // the window's, as the options name them
        std::function<void(const QString& message)> showNotice;
    };

    explicit BatchFlow(Window window) : m_window(std::move(window)) { }

    // The menu item: the sheet chosen first.
    void chooseSheet();
    // A sheet given (dropped): its answer saved and said.
    void answerSheet(const QString& sheet);

private:
    Window m_window;
};
