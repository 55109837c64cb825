/*
 * Wraps the Win32 calls that the program's windows have in common: class registration, screen
 * resolution, window text and the clipboard. The functions keep no state of their own, and those
 * that take a device context or open the clipboard give it back before they return.
 */
#include "windows/window_class.h"

#include <cstring>

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (withIcon)
        windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    // A system colour can stand in for a brush if 1 is added to its index, which keeps index 0
    // distinct from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

int ScreenDotsPerInch()
{
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)), L'\0');
    // The length leaves out the terminator, but the count passed includes it: for "abc", 3 and 4.
    // The reported length can exceed the real one, so the text is cut to what was copied.
    if (!text.empty())
        text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size() + 1))));
    return text;
}

bool PutOnClipboard(HWND owner, const std::wstring& text)
{
    // Another program (a clipboard manager, one that reads what was just
    // copied) may hold the clipboard for a moment: try again for a second.
    constexpr int kAttempts = 10;
    constexpr DWORD kPauseMs = 100;
    bool opened = OpenClipboard(owner);
    // Ten attempts have nine pauses between them, so the calling thread is blocked for about 900
    // ms at worst.
    for (int attempt = 1; !opened && attempt < kAttempts; ++attempt) {
        Sleep(kPauseMs);
        opened = OpenClipboard(owner);
    }
    if (!opened)
        return false;
    EmptyClipboard();
    bool put = false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard takes movable memory, with the terminator included: "ab" needs 3 characters, 6
    // bytes.
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // On success the system owns the memory and it must not be freed here; on failure it is
        // still ours to free.
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put)
            GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}
