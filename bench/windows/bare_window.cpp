// The reference for start-up time and memory on Windows: a bare Windows API
// window with one Chinese label in "宋体", the calculator's face.
#include "reference_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    RegisterReferenceClass(L"BareWindow", instance);
    const HWND window =
        CreateWindowExW(0, L"BareWindow", L"中标服务费计算", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 327, 363, nullptr, nullptr, instance, nullptr);
    const HFONT font = CreateSongFont();
    const HWND label = CreateWindowExW(0, L"STATIC", L"中标服务费计算", WS_CHILD | WS_VISIBLE, 16,
                                       16, 200, 20, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, WPARAM(font), FALSE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    const int exitCode = RunMessageLoop();
    DeleteObject(font);
    return exitCode;
}
