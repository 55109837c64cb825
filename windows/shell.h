// What the window asks of the application shell: the modal notice box (a
// dialog of the program's own) and the report of an error that escaped a
// handler (the system's message box), both captioned with the application
// title.
#pragma once

#include <windows.h>

#include <exception>
#include <string_view>

void ShowNotice(HWND owner, std::string_view message);
void ReportUnhandledError(HWND owner, const std::exception& error);
