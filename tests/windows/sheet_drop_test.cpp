// In the test's own process, where a drop can be made: a file dropped on the
// window (WM_DROPFILES, as the shell sends it) is answered as 批量计算…
// answers a sheet, through the same save dialog.
#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "windows/tform1.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct SaveDialog
{
    std::wstring answer; // typed as the file name
    std::wstring proposed; // what the dialog proposed
    bool seen = false;
};
SaveDialog gSave;

// Fills this thread's open save dialog and presses its OK; the dialog's own
// loop dispatches the timer.
void CALLBACK fillSaveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            wchar_t name[16] = {}, title[32] = {};
            GetClassNameW(window, name, 16);
            GetWindowTextW(window, title, 32);
            if (std::wstring(name) != L"#32770" || std::wstring(title) != L"保存计算结果" ||
                !IsWindowVisible(window))
                return TRUE;
            const HWND box = GetDlgItem(window, 0x47C); // the file name's combo box
            wchar_t proposed[MAX_PATH] = {};
            GetWindowTextW(box, proposed, MAX_PATH);
            gSave.proposed = proposed;
            SetWindowTextW(box, gSave.answer.c_str());
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            gSave.seen = true;
            return FALSE;
        },
        0);
    if (gSave.seen)
        KillTimer(nullptr, timer);
}

// What the shell hands a window that takes dropped files.
HDROP dropOf(const std::wstring& file)
{
    const std::size_t bytes = sizeof(DROPFILES) + (file.size() + 2) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    file.copy(reinterpret_cast<wchar_t*>(drop + 1), file.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST(SheetDrop, ADroppedSheetIsAnsweredWhereTheSaveDialogSays)
{
    FillFeeRates();
    std::vector<std::string> notices;
    TForm1 form(nullptr,
                {[&](HWND, std::string_view message) { notices.emplace_back(message); },
                 [](HWND, const std::exception&) {}, [] {}});
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) /
        (L"zhongbiaofei-drop-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount64()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path sheet = folder / L"三月.csv", answer = folder / L"答复.csv";
    std::ofstream(sheet, std::ios::binary) << "中标价,备注\r\n500,甲\r\n";

    gSave = {};
    gSave.answer = answer.wstring();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, fillSaveDialog);
    SendMessageW(form.handle(), WM_DROPFILES, WPARAM(dropOf(sheet.wstring())), 0);
    KillTimer(nullptr, timer);

    EXPECT_EQ(gSave.proposed, L"三月（服务费）.csv");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "已计算 1 个项目，其中 0 个有提示，见“提示”列。结果已保存到 " +
                  Utf8FromWide(answer.wstring()) + "。表中没有服务类型列，按“货物招标”计算。");
    std::ifstream saved(answer, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              "中标价,备注,应收服务费,提示\n500,甲,5.9,\n");
    saved.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
