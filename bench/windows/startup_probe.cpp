// Starts two Windows programs in turn, ROUNDS times each, under the same
// wine, and reports for each the median time from the start of its process
// to its first top-level window of some size being visible and the median peak working
// set once that window is up and idle; then the ratios of the first to the
// second.
// usage: startup_probe ROUNDS PROGRAM.exe REFERENCE.exe
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Start
{
    double milliseconds;
    double peakMiB;
};

struct Search
{
    DWORD processId;
    HWND window;
};

BOOL CALLBACK findVisibleWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    RECT rect {};
    GetWindowRect(window, &rect);
    // The first window that is seen: the calculator's own application
    // window, which has no size, is not.
    if (processId == search->processId && IsWindowVisible(window) && rect.right > rect.left &&
        rect.bottom > rect.top) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

double now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

Start startOnce(const std::wstring& program)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    std::wstring commandLine = L"\"" + program + L"\"";
    const double begin = now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fprintf(stderr, "startup_probe: cannot start %ls\n", program.c_str());
        std::exit(1);
    }
    Search search {process.dwProcessId, nullptr};
    while (!search.window) {
        if (now() - begin > 60000) {
            std::fprintf(stderr, "startup_probe: no window from %ls\n", program.c_str());
            std::exit(1);
        }
        EnumWindows(findVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.window)
            Sleep(1);
    }
    const double shown = now() - begin;
    WaitForInputIdle(process.hProcess, 10000);
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters);
    PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {shown, double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_probe ROUNDS PROGRAM.exe REFERENCE.exe\n");
        return 64;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    std::vector<double> times[2], peaks[2];
    startOnce(argv[2]); // warms wine's caches for both alike
    startOnce(argv[3]);
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < 2; ++which) {
            const Start start = startOnce(argv[2 + which]);
            times[which].push_back(start.milliseconds);
            peaks[which].push_back(start.peakMiB);
        }
    }
    const char* names[2] = {"program", "reference"};
    for (int which = 0; which < 2; ++which)
        std::printf("%-9s start to window %.1f ms, peak working set %.1f MiB\n", names[which],
                    median(times[which]), median(peaks[which]));
    std::printf("ratio     start %.2f, memory %.2f\n", median(times[0]) / median(times[1]),
                median(peaks[0]) / median(peaks[1]));
    return 0;
}
