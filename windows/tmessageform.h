// The notice box: a modal dialog of the program's own, captioned with the
// application title, with no icon and no sound, the message in the system's
// message font wrapped to at most half the screen's width, and one button
// "OK" (in English on every system) that Enter, Space, Escape, the close box
// and Alt+F4 all press. Centred on the monitor of the active window.
#pragma once

#include <windows.h>

#include <string>

class TMessageForm
{
public:
    // Shows the box and returns when the user has dismissed it. Like the
    // system's message box, it disables its owner while it is open and enables
    // it again before it goes away, so that the activation returns there.
    static void showModal(HWND owner, const std::wstring& caption, const std::wstring& message);

    // The id of the message's label: the one the system's message box gives
    // its text, so that tools read both alike.
    static constexpr int kMessageId = 0xFFFF;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
};
