/*
 * Shows two kinds of modal message box over an owner, each under a guard object that lives until
 * the box has closed.
 */
#include "windows/shell.h"

#include "common/application_title.h"
#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "windows/other_windows_disabled.h"
#include "windows/tmessageform.h"

void ShowNotice(HWND owner, std::string_view message)
{
    const OtherWindowsDisabled disabled(owner);
    TMessageForm::showModal(owner, WideFromUtf8(kApplicationTitle), WideFromUtf8(message));
}

void ReportUnhandledError(HWND owner, const std::exception& error)
{
    // Mouse capture still held by a window of this thread would keep clicks from the box.
    ReleaseCapture();
    const OtherWindowsDisabled disabled(owner);
    MessageBoxW(owner, WideFromUtf8(WithPeriod(error.what())).c_str(),
                WideFromUtf8(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}
