// The one report of an error that escapes a handler: plugged in once by the
// application, used by the window's handlers and by the application's last
// guard around every event alike.
#pragma once

#include <exception>
#include <functional>

using ErrorReporter = std::function<void(const std::exception& error)>;

// Replaces the report (until then errors are written to standard error).
void SetErrorReporter(ErrorReporter reporter);

// Reports an error that escaped a handler; the program goes on.
void ReportError(const std::exception& error);
