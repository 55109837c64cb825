// What the window asks of the application shell: the modal notice box and
// the report of an error that escaped a handler. Both are the system's
// message box here, with the application title as caption.
#pragma once

#include <windows.h>

#include <exception>
#include <string_view>

void ShowNotice(HWND owner, std::string_view message);
void ReportUnhandledError(HWND owner, const std::exception& error);
