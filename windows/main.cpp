// The calculator's window on Windows.
#include "windows/shell.h"
#include "windows/tapplication.h"
#include "windows/tform1.h"

#include <windows.h>

namespace {

// The show command that Windows starts the process with (a shortcut's "Run"
// setting): maximised and minimised are honoured, anything else shows the
// window as designed.
int startShowCommand(int passed)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int command = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : passed;
    if (command == SW_SHOWMAXIMIZED)
        return SW_SHOWMAXIMIZED;
    if (command == SW_SHOWMINNOACTIVE)
        return SW_SHOWMINNOACTIVE;
    return SW_SHOWNORMAL;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    TApplication application;
    TForm1 form(application.handle(),
                {ShowNotice, ReportUnhandledError, [&application] { application.minimize(); }});
    application.setMainForm(form.handle());
    application.showMainForm(startShowCommand(showCommand));
    form.FormShow();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!form.handleKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
