// The application's own window: visible but of no size, it carries the
// program's one task-bar button with the application title and icon, and it
// owns the main window, which therefore has no button of its own. Minimising
// the main window minimises the application to that button; restoring or
// closing through the button acts on the main window.
#pragma once

#include <windows.h>

#include <vector>

class TApplication
{
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HWND handle() const { return m_window; }
    void setMainForm(HWND form) { m_mainForm = form; }
    // Shows the main window with a start show command; SW_SHOWMINNOACTIVE
    // leaves only the task-bar button on screen.
    void showMainForm(int showCommand);
    // Hides the program's windows and minimises it to its task-bar button.
    void minimize();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Shows again the windows that minimising hid, and activates the last.
    void restored();
    // The window the user last worked in: a box, or else the main window.
    HWND lastActive() const;

    HWND m_window = nullptr;
    HWND m_mainForm = nullptr;
    std::vector<HWND> m_hidden; // shown again when the application is restored
};
