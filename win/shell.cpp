#include "win/shell.h"

#include "app/application_title.h"
#include "fee/fee.h"
#include "win/other_windows_disabled.h"
#include "win/tmessageform.h"
#include "win/wide_text.h"

void ShowNotice(HWND owner, std::string_view message)
{
    const OtherWindowsDisabled disabled;
    TMessageForm::showModal(owner, wideFromUtf8(kApplicationTitle), wideFromUtf8(message));
}

void ReportUnhandledError(HWND owner, const std::exception& error)
{
    ReleaseCapture();
    const OtherWindowsDisabled disabled;
    MessageBoxW(owner, wideFromUtf8(WithPeriod(error.what())).c_str(),
                wideFromUtf8(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}
