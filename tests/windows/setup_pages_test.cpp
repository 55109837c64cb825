// The setup program's pages as its user goes through them, run by
// packaging/windows/test-install.sh with ZHONGBIAOFEI_SETUP naming the setup
// program: the licence page names the button that is there, and "运行" on the
// finish page starts the calculator through the desktop's shell, not as a
// child of the setup program (which runs with administrator rights).
#include "common/application_title.h"
#include "common/windows/wide_text.h"
#include "tests/windows/window_driver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The setup program installs as it goes: a minute for each step at most.
bool waitFor(const std::function<bool()>& condition)
{
    return WindowDriver::waitFor(condition, std::chrono::seconds(60));
}

// The visible dialog of a process: the setup program's window.
HWND dialogOf(DWORD process)
{
    struct Search
    {
        DWORD process;
        HWND found = nullptr;
    } search {process};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, int(std::size(name)));
            if (owner == s.process && IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The texts of the static controls of the page shown inside the dialog.
std::vector<std::wstring> pageTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    for (HWND page = FindWindowExW(dialog, nullptr, L"#32770", nullptr); page;
         page = FindWindowExW(dialog, page, L"#32770", nullptr)) {
        if (!IsWindowVisible(page))
            continue;
        for (HWND child = FindWindowExW(page, nullptr, L"Static", nullptr); child;
             child = FindWindowExW(page, child, L"Static", nullptr))
            texts.push_back(WindowDriver::text(child));
    }
    return texts;
}

std::wstring withoutAmpersand(std::wstring text)
{
    std::erase(text, L'&');
    return text;
}

// A process's parent and the name of its program.
struct ProcessEntry
{
    DWORD parent = 0;
    std::wstring program;
};
std::optional<ProcessEntry> processEntry(const std::function<bool(const PROCESSENTRY32W&)>& which)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof entry;
    std::optional<ProcessEntry> found;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        if (which(entry))
            found = ProcessEntry {entry.th32ParentProcessID, entry.szExeFile};
    }
    CloseHandle(snapshot);
    return found;
}

std::wstring lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(towlower(c));
    return text;
}

TEST(SetupPages, TheLicenceNamesItsButtonAndTheFinishStartsTheCalculatorThroughTheShell)
{
    const wchar_t* setup = _wgetenv(L"ZHONGBIAOFEI_SETUP");
    if (!setup)
        GTEST_SKIP() << "run by packaging/windows/test-install.sh with ZHONGBIAOFEI_SETUP";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(StartProcess(L"\"" + std::wstring(setup) + L"\"", startup, process));
    CloseHandle(process.hThread);
    HWND dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = dialogOf(process.dwProcessId)) != nullptr; }));
    const HWND next = GetDlgItem(dialog, IDOK);

    // The licence page: its instruction names the button by its caption.
    std::wstring instruction;
    ASSERT_TRUE(waitFor([&] {
        for (const std::wstring& text : pageTexts(dialog)) {
            if (text.find(L"[") != std::wstring::npos)
                instruction = text;
        }
        return !instruction.empty();
    }));
    const std::wstring button = withoutAmpersand(WindowDriver::text(next));
    EXPECT_EQ(button, L"我接受(I)");
    const std::size_t open = instruction.find(L'['), close = instruction.find(L']', open);
    ASSERT_NE(close, std::wstring::npos) << Utf8FromWide(instruction);
    EXPECT_EQ(instruction.substr(open + 1, close - open - 1), button) << Utf8FromWide(instruction);

    // On through the folder and the installation to the finish page, whose
    // "运行" is checked.
    SendMessageW(next, BM_CLICK, 0, 0);
    ASSERT_TRUE(waitFor([&] { return withoutAmpersand(WindowDriver::text(next)) == L"安装(I)"; }));
    SendMessageW(next, BM_CLICK, 0, 0);
    HWND run = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (HWND page = FindWindowExW(dialog, nullptr, L"#32770", nullptr); page && !run;
             page = FindWindowExW(dialog, page, L"#32770", nullptr)) {
            const HWND box = GetDlgItem(page, 1203); // Modern UI's run check box
            if (box && IsWindowVisible(box))
                run = box;
        }
        return run != nullptr;
    }));
    EXPECT_EQ(SendMessageW(run, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_NE(WindowDriver::text(run).find(WideFromUtf8(kApplicationTitle)), std::wstring::npos);
    PostMessageW(next, BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(process.hProcess);

    // The calculator runs, started by the desktop's shell: its process is a
    // child of the explorer.exe that holds the shell's objects, wine's
    // default desktop.
    std::optional<DWORD> calculator;
    ASSERT_TRUE(waitFor([&] {
        const auto entry = processEntry([&](const PROCESSENTRY32W& e) {
            if (lower(e.szExeFile) != L"zhongbiaofei.exe")
                return false;
            calculator = e.th32ProcessID;
            return true;
        });
        return entry.has_value();
    })) << "the finish page started no calculator";
    const auto entry =
        processEntry([&](const PROCESSENTRY32W& e) { return e.th32ProcessID == *calculator; });
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->parent, process.dwProcessId) << "started by the setup program itself";
    const auto parent =
        processEntry([&](const PROCESSENTRY32W& e) { return e.th32ProcessID == entry->parent; });
    ASSERT_TRUE(parent) << "its parent is gone";
    EXPECT_EQ(lower(parent->program), L"explorer.exe");
    const HANDLE running = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, *calculator);
    ASSERT_NE(running, nullptr);
    TerminateProcess(running, 0);
    EXPECT_EQ(WaitForSingleObject(running, 30000), WAIT_OBJECT_0);
    CloseHandle(running);
}

} // namespace
