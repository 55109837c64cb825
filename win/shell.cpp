#include "win/shell.h"

#include "app/application_title.h"
#include "fee/fee.h"
#include "win/wide_text.h"

void ShowNotice(HWND owner, std::string_view message)
{
    MessageBoxW(owner, wideFromUtf8(message).c_str(), wideFromUtf8(kApplicationTitle).c_str(),
                MB_OK);
}

void ReportUnhandledError(HWND owner, const std::exception& error)
{
    ReleaseCapture();
    MessageBoxW(owner, wideFromUtf8(WithPeriod(error.what())).c_str(),
                wideFromUtf8(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}
