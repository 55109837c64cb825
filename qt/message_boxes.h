// The application's modal boxes.
#pragma once

#include <QString>

#include <exception>

// Shows `message` in a modal box captioned with the application title, with no
// icon and a single "OK" button, and returns once the user has dismissed it
// (Enter, Space, Escape or the close box).
void ShowNotice(const QString& message);

// Reports an error that escaped an event handler: the error icon, the
// application title as caption, one "OK" button and the error's message with
// a period appended by WithPeriod. Returns once the user has dismissed it.
void ReportUnhandledError(const std::exception& error);
