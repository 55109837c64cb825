// Drives the real zhongbiaofei.exe from another process, as a user would:
// keys and clicks through SendInput, and what the window shows read back
// with WM_GETTEXT, GetWindowRect, GetGUIThreadInfo and the window styles.
#pragma once

#include "windows/control_ids.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class WindowDriver
{
public:
    // Starts the program and waits for its window; with a show command, as
    // a shortcut set to run it so would (STARTF_USESHOWWINDOW).
    explicit WindowDriver(const std::wstring& program, std::optional<WORD> showCommand = {});
    // Closes the window and waits for the process; its exit code (also when
    // it had ended already).
    DWORD close();
    ~WindowDriver();

    // The application's window, which carries the task-bar button.
    HWND application() const { return m_application; }
    HWND form() const { return m_form; }
    HWND control(form::Control control) const;
    HWND radioItem(form::Control group, int index) const;

    // The text of any window, of this program or another.
    static std::wstring text(HWND window);
    HWND focus() const;
    // The selection of an edit: {start, end}.
    std::pair<int, int> selection(HWND edit) const;
    // A control's place in the form's client area.
    RECT place(HWND window) const;
    bool checked(HWND radioItem) const;

    void key(WORD virtualKey, bool shift = false, bool ctrl = false, bool alt = false);
    void type(const std::wstring& text);
    void click(HWND window, bool right = false);
    // Selects everything in the focused edit and types the text over it.
    void replaceText(HWND edit, const std::wstring& text);

    // Waits until the condition holds, 30 s at most unless `limit` says
    // otherwise (the machine may be loaded); whether it did.
    static bool waitFor(const std::function<bool()>& condition,
                        std::chrono::seconds limit = std::chrono::seconds(30));
    // The program's windows that have a button on the task bar of wine's
    // virtual desktop, and the button that stands for one of them.
    std::vector<HWND> taskBarWindows() const;
    HWND taskBarButton(HWND window) const;
    // The number of the program's windows (its thread's top-level windows)
    // and its peak working set in bytes.
    int windowCount() const;
    std::size_t peakWorkingSet() const;
    // Waits for the program to end by itself; its exit code, or -1 if it
    // did not end (it is then ended).
    DWORD waitForExit();

    // The notice box or the system's message box that is open now, or nullptr.
    HWND messageBox() const;
    std::wstring messageBoxText(HWND box) const;
    // The program's visible top-level window of this class, or nullptr: a
    // popup menu is "#32768", the box of 计算明细 "TExplanationForm".
    HWND windowOfClass(const wchar_t* className) const;
    // The menu that a popup menu window shows.
    static HMENU menuOf(HWND popupMenu);
    // The text on the clipboard once it holds something newer than
    // `sequence` (GetClipboardSequenceNumber's), or nothing after the wait.
    // It opens the clipboard only then, so that it never keeps the program
    // from writing it.
    std::optional<std::wstring> clipboardTextAfter(DWORD sequence) const;
    // Puts `text` on the clipboard, as another program would: whether it could.
    static bool setClipboardText(const std::wstring& text);

private:
    void send(INPUT* inputs, UINT count);

    PROCESS_INFORMATION m_process {};
    DWORD m_exitCode = DWORD(-1);
    HWND m_application = nullptr;
    HWND m_form = nullptr;
    DWORD m_thread = 0;
};

// "Z:\..." for a path of the Linux file system that wine shows as drive Z:.
std::wstring WindowsPath(const char* path);

// CreateProcessW of a command line, tried again when wine refuses a start
// with ERROR_INTERNAL_ERROR, as it now and then does and the next attempt
// makes; whether it started (GetLastError says why not).
bool StartProcess(const std::wstring& commandLine, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process, bool inheritHandles = false);

// What a console program writes to its standard output, as bytes, once it has
// ended.
std::string OutputOf(const std::wstring& commandLine);
