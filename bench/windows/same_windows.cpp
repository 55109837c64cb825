// The reference for the window's start-up time and memory on Windows: the
// same windows as the calculator makes, written out by hand and doing nothing
// else. An application window of no size that carries the task-bar button
// owns the main window; in it the 27 system controls of the calculator's form
// at 96 dots per inch, of the same classes, with the same styles, texts and
// "宋体", in the same order (the group boxes last).
#include "reference_window.h"

namespace {

struct Control
{
    const wchar_t* windowClass;
    DWORD exStyle, style;
    const wchar_t* text;
    int left, top, width, height;
};

const Control kControls[] = {
    {L"STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_DISABLED, L"汇率：每100外币兑换人民币", 18,
     119, 150, 12},
    {L"STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_DISABLED, L"元", 257, 120, 12, 12},
    {L"STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_DISABLED, L"优惠折扣", 160, 264, 48, 12},
    {L"STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_DISABLED, L"%", 258, 264, 6, 12},
    {L"BUTTON", 0, BS_PUSHBUTTON | WS_TABSTOP, L"开始计算", 12, 297, 113, 25},
    {L"BUTTON", 0, BS_PUSHBUTTON | WS_TABSTOP, L"清零", 188, 297, 95, 25},
    {L"BUTTON", 0, BS_RADIOBUTTON | WS_GROUP, L"元", 231, 155, 55, 39},
    {L"BUTTON", 0, BS_RADIOBUTTON | WS_TABSTOP, L"万元", 231, 194, 55, 39},
    {L"STATIC", 0, SS_LEFT | SS_NOPREFIX, L"应收服务费", 17, 211, 61, 13},
    {L"STATIC", 0, SS_LEFT | SS_NOPREFIX, L"中  标  价", 18, 177, 68, 13},
    {L"EDIT", WS_EX_CLIENTEDGE, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, L"0", 79, 169, 121, 20},
    {L"EDIT", WS_EX_CLIENTEDGE, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | ES_READONLY, L"0", 79, 204,
     121, 20},
    {L"BUTTON", 0, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, L"货物招标", 17, 31, 89, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON, L"服务招标", 106, 31, 89, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON, L"工程招标", 195, 31, 89, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, L"人民币", 16, 78, 90, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON, L"美元", 106, 78, 90, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON, L"欧元", 196, 78, 90, 23},
    {L"EDIT", WS_EX_CLIENTEDGE, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | ES_READONLY | WS_DISABLED,
     L"830.00", 183, 115, 57, 20},
    {L"BUTTON", 0, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, L"不优惠", 21, 262, 63, 23},
    {L"BUTTON", 0, BS_RADIOBUTTON, L"优惠", 84, 262, 63, 23},
    {L"EDIT", WS_EX_CLIENTEDGE, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, L"80", 216,
     261, 33, 20},
    {L"BUTTON", 0, BS_GROUPBOX, L"单位", 226, 141, 65, 97},
    {L"BUTTON", 0, BS_GROUPBOX, L"金额", 10, 141, 211, 97},
    {L"BUTTON", 0, BS_GROUPBOX, L"服务类型", 12, 17, 279, 41},
    {L"BUTTON", 0, BS_GROUPBOX, L"投标货币", 11, 64, 280, 41},
    {L"BUTTON", 0, BS_GROUPBOX, L"是否给予优惠", 16, 248, 137, 41},
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    RegisterReferenceClass(L"SameApplication", instance);
    RegisterReferenceClass(L"SameForm", instance);
    const HWND application =
        CreateWindowExW(0, L"SameApplication", L"中标服务费计算",
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance, nullptr);
    const HWND form = CreateWindowExW(0, L"SameForm", L"中标服务费计算程序", WS_OVERLAPPEDWINDOW,
                                      277, 187, 327, 363, application, nullptr, instance, nullptr);
    const HFONT font = CreateSongFont();
    for (const Control& c : kControls) {
        const HWND control = CreateWindowExW(
            c.exStyle, c.windowClass, c.text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | c.style,
            c.left, c.top, c.width, c.height, form, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    }
    ShowWindow(application, SW_SHOWNOACTIVATE);
    ShowWindow(form, showCommand);
    UpdateWindow(form);
    const int exitCode = RunMessageLoop();
    DeleteObject(font);
    return exitCode;
}
