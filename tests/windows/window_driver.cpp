#include "tests/windows/window_driver.h"

#include "common/windows/wide_text.h"
#include "windows/tmessageform.h"
#include "windows/window_class.h"

#include <psapi.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The application's window and the main window of a process.
struct ProgramWindows
{
    DWORD processId;
    HWND application;
    HWND form;
};

BOOL CALLBACK findProgramWindows(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ProgramWindows*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId)
        return TRUE;
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (std::wstring(className) == L"TApplication")
        search->application = window;
    else if (std::wstring(className) == L"TForm1")
        search->form = window;
    return TRUE;
}

INPUT keyInput(WORD virtualKey, WORD scan, DWORD flags)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

} // namespace

std::wstring WindowsPath(const char* path)
{
    std::wstring result = WideFromUtf8(path);
    for (wchar_t& c : result)
        if (c == L'/')
            c = L'\\';
    return result.starts_with(L"\\") ? L"Z:" + result : result;
}

WindowDriver::WindowDriver(const std::wstring& program, std::optional<WORD> showCommand)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    if (showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showCommand;
    }
    if (!StartProcess(L"\"" + program + L"\"", startup, m_process))
        throw std::runtime_error("cannot start the program: error " +
                                 std::to_string(GetLastError()));
    WaitForInputIdle(m_process.hProcess, 30000);
    // On screen: the main window, or only the task-bar button.
    ProgramWindows search {m_process.dwProcessId, nullptr, nullptr};
    waitFor([&] {
        EnumWindows(findProgramWindows, reinterpret_cast<LPARAM>(&search));
        return search.application && search.form && IsWindowVisible(search.application) &&
            (IsWindowVisible(search.form) || IsIconic(search.application));
    });
    if (!search.application || !search.form)
        throw std::runtime_error("the window did not appear");
    m_application = search.application;
    m_form = search.form;
    m_thread = GetWindowThreadProcessId(m_form, nullptr);
    if (IsWindowVisible(m_form)) {
        SetForegroundWindow(m_form);
        waitFor([&] { return focus() != nullptr; });
    }
}

DWORD WindowDriver::close()
{
    if (m_process.hProcess)
        PostMessageW(m_form, WM_CLOSE, 0, 0);
    return waitForExit();
}

DWORD WindowDriver::waitForExit()
{
    if (!m_process.hProcess)
        return m_exitCode;
    if (WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.hProcess, &m_exitCode);
    else
        TerminateProcess(m_process.hProcess, 99);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_process = {};
    return m_exitCode;
}

WindowDriver::~WindowDriver()
{
    close();
}

HWND WindowDriver::control(form::Control control) const
{
    return GetDlgItem(m_form, ControlId(control));
}

HWND WindowDriver::radioItem(form::Control group, int index) const
{
    return GetDlgItem(m_form, RadioItemId(group, index));
}

std::wstring WindowDriver::text(HWND window)
{
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(
        std::size_t(SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    return text;
}

HWND WindowDriver::focus() const
{
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(m_thread, &info);
    return info.hwndFocus;
}

std::pair<int, int> WindowDriver::selection(HWND edit) const
{
    const auto packed = DWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
    return {int(LOWORD(packed)), int(HIWORD(packed))};
}

RECT WindowDriver::place(HWND window) const
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, m_form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool WindowDriver::checked(HWND radioItem) const
{
    return SendMessageW(radioItem, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WindowDriver::send(INPUT* inputs, UINT count)
{
    SendInput(count, inputs, sizeof(INPUT));
}

void WindowDriver::key(WORD virtualKey, bool shift, bool ctrl, bool alt)
{
    std::vector<INPUT> inputs;
    if (shift)
        inputs.push_back(keyInput(VK_SHIFT, 0, 0));
    if (ctrl)
        inputs.push_back(keyInput(VK_CONTROL, 0, 0));
    if (alt)
        inputs.push_back(keyInput(VK_MENU, 0, 0));
    inputs.push_back(keyInput(virtualKey, 0, 0));
    inputs.push_back(keyInput(virtualKey, 0, KEYEVENTF_KEYUP));
    if (alt)
        inputs.push_back(keyInput(VK_MENU, 0, KEYEVENTF_KEYUP));
    if (ctrl)
        inputs.push_back(keyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP));
    if (shift)
        inputs.push_back(keyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
    send(inputs.data(), UINT(inputs.size()));
}

void WindowDriver::type(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE));
        inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    send(inputs.data(), UINT(inputs.size()));
}

void WindowDriver::click(HWND window, bool right)
{
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT target {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    INPUT inputs[3] {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(target.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(target.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    const int button = right ? VK_RBUTTON : VK_LBUTTON;
    // The pointer first. Wine's X11 driver may replay a pointer motion of an
    // earlier move late and put the pointer back there: the desktop's thread
    // takes in what the X server sent before the press goes out.
    const auto atTarget = [&] {
        POINT now;
        GetCursorPos(&now);
        return now.x == target.x && now.y == target.y;
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        send(inputs, 1);
        waitFor(atTarget);
        SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
        if (atTarget())
            break;
    }
    // Each change of the button only once the one before it has arrived:
    // sent at once, wine may lose the press.
    send(inputs + 1, 1);
    waitFor([button] { return GetAsyncKeyState(button) < 0; });
    send(inputs + 2, 1);
    waitFor([button] { return GetAsyncKeyState(button) >= 0; });
}

void WindowDriver::replaceText(HWND edit, const std::wstring& text)
{
    // The click puts the caret where it lands whenever the edit takes it in,
    // which may be after a selection sent meanwhile: with everything selected
    // before it, the click has arrived once nothing is.
    const bool empty = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0) == 0;
    SendMessageW(edit, EM_SETSEL, 0, -1);
    click(edit);
    waitFor([&] {
        const auto [start, end] = selection(edit);
        return focus() == edit && (empty || start == end);
    });
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty())
        key(VK_DELETE);
    else
        type(text);
    waitFor([&] { return this->text(edit) == text; });
}

bool WindowDriver::waitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Wine's task bar: one child button of the tray window for each window that
// has a button, whose id is that window's handle.
std::vector<HWND> WindowDriver::taskBarWindows() const
{
    struct Search
    {
        DWORD processId;
        std::vector<HWND> windows;
    } search {m_process.dwProcessId, {}};
    EnumChildWindows(
        FindWindowW(L"Shell_TrayWnd", nullptr),
        [](HWND button, LPARAM parameter) {
            auto* found = reinterpret_cast<Search*>(parameter);
            const auto window = reinterpret_cast<HWND>(GetWindowLongPtrW(button, GWLP_ID));
            DWORD processId = 0;
            if (IsWindowVisible(button) && IsWindow(window) &&
                GetWindowThreadProcessId(window, &processId) && processId == found->processId)
                found->windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

HWND WindowDriver::taskBarButton(HWND window) const
{
    const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    for (HWND button = GetWindow(tray, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT))
        if (reinterpret_cast<HWND>(GetWindowLongPtrW(button, GWLP_ID)) == window)
            return button;
    return nullptr;
}

int WindowDriver::windowCount() const
{
    int count = 0;
    EnumThreadWindows(
        m_thread,
        [](HWND, LPARAM parameter) {
            ++*reinterpret_cast<int*>(parameter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

std::size_t WindowDriver::peakWorkingSet() const
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(m_process.hProcess, &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

HWND WindowDriver::messageBox() const
{
    struct Search
    {
        HWND box = nullptr;
    } search;
    EnumThreadWindows(
        m_thread,
        [](HWND window, LPARAM parameter) {
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            const std::wstring name = className;
            if ((name == L"#32770" || name == L"TMessageForm") && IsWindowVisible(window)) {
                reinterpret_cast<Search*>(parameter)->box = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

HWND WindowDriver::windowOfClass(const wchar_t* className) const
{
    struct Search
    {
        const wchar_t* className;
        HWND found = nullptr;
    } search {className};
    EnumThreadWindows(
        m_thread,
        [](HWND window, LPARAM parameter) {
            auto& s = *reinterpret_cast<Search*>(parameter);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == s.className && IsWindowVisible(window)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HMENU WindowDriver::menuOf(HWND popupMenu)
{
    return reinterpret_cast<HMENU>(SendMessageW(popupMenu, MN_GETHMENU, 0, 0));
}

std::optional<std::wstring> WindowDriver::clipboardTextAfter(DWORD sequence) const
{
    std::optional<std::wstring> text;
    waitFor([&] {
        if (GetClipboardSequenceNumber() == sequence || !OpenClipboard(nullptr))
            return false;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return true;
    });
    return text;
}

bool WindowDriver::setClipboardText(const std::wstring& text)
{
    return PutOnClipboard(nullptr, text);
}

bool StartProcess(const std::wstring& commandLine, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process, bool inheritHandles)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::wstring line = commandLine; // CreateProcessW may write into it
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, inheritHandles, 0, nullptr,
                           nullptr, &startup, &process))
            return true;
        if (GetLastError() != ERROR_INTERNAL_ERROR)
            return false;
    }
    return false;
}

std::string OutputOf(const std::wstring& commandLine)
{
    wchar_t folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"out", 0, path);
    SECURITY_ATTRIBUTES inherited {sizeof inherited, nullptr, TRUE};
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION process {};
    if (!StartProcess(commandLine, startup, process, true)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        DeleteFileW(path);
        return "(cannot start it: error " + std::to_string(error) + ")";
    }
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(file);
    std::string output;
    const HANDLE reading =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(reading, buffer, sizeof buffer, &count, nullptr) && count > 0)
        output.append(buffer, count);
    CloseHandle(reading);
    DeleteFileW(path);
    return output;
}

std::wstring WindowDriver::messageBoxText(HWND box) const
{
    // The system's message box gives its text the id that the notice box takes.
    return text(GetDlgItem(box, TMessageForm::kMessageId));
}
