// 批量计算 in the Windows window on a sheet, timed from the drop to the
// notice: the window made in this process, the sheet dropped on it as the
// shell drops one, the save dialog answered by a timer of this thread. Prints
// the seconds, the growth of the peak working set over the window's own
// (MiB), and the seconds until the save dialog was answered.
// usage: batch_window SHEET ANSWER
#include "fee/fee.h"
#include "windows/tform1.h"

#include <psapi.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::wstring gAnswer;
std::chrono::steady_clock::time_point gAnswered; // when the save dialog was answered

void CALLBACK answerSaveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", L"保存计算结果");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    SetWindowTextW(GetDlgItem(dialog, 0x47C), gAnswer.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    KillTimer(nullptr, timer);
    gAnswered = std::chrono::steady_clock::now();
}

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

std::size_t peakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters {};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: batch_window SHEET ANSWER\n");
        return 64;
    }
    FillFeeRates();
    std::string notice;
    TForm1 form(nullptr,
                {[&](HWND, std::string_view message) { notice = message; },
                 [](HWND, const std::exception&) {}, [] {}});
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    gAnswer = argv[2];
    const std::size_t before = peakWorkingSet();
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, answerSaveDialog);
    const auto start = std::chrono::steady_clock::now();
    SendMessageW(form.handle(), WM_DROPFILES, WPARAM(dropOf(argv[1])), 0);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    KillTimer(nullptr, timer);
    const std::chrono::duration<double> dialog = gAnswered - start;
    std::printf("%.3f %.1f %.3f\n", elapsed.count(), double(peakWorkingSet() - before) / (1 << 20),
                dialog.count());
    std::fprintf(stderr, "%s\n", notice.c_str());
    return notice.empty() ? 1 : 0;
}
