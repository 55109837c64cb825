// The input-method rule (windows/input_method.h) applied to this process's
// keyboard: the installed layouts and their input methods' names as Windows
// lists them, the default layout as it was when the process started.
#pragma once

#include <string_view>

class InputMethodSwitch
{
public:
    InputMethodSwitch();

    void editEntered(std::wstring_view imeName) const;
    void editLeft(std::wstring_view imeName) const;

private:
    void* m_defaultLayout; // HKL
    unsigned m_ansiCodePage;
};
