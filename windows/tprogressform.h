// The progress window of 批量计算: the rows answered so far, the share of the
// sheet read on the system's progress bar, and 取消, which its button,
// Escape, Enter and the close box all press. Made hidden, centred on its
// owner; the caller shows it and runs the messages.
#pragma once

#include <windows.h>

#include <string>

class TProgressForm
{
public:
    TProgressForm(HWND owner, const std::wstring& caption, const std::wstring& cancelCaption);
    ~TProgressForm();
    TProgressForm(const TProgressForm&) = delete;
    TProgressForm& operator=(const TProgressForm&) = delete;

    HWND handle() const { return m_window; }
    void show();
    // The label's text and the bar's share, in thousandths.
    void setProgress(const std::wstring& label, int permille);
    // Takes the box's keys (Tab, Enter, Escape) before they are dispatched.
    bool handleKey(MSG& message);
    // Whether 取消 was pressed.
    bool cancelled() const { return m_cancelled; }

    // The ids of its label, bar and button, for tools that read it.
    static constexpr int kLabelId = 0xFFFF;
    static constexpr int kBarId = 0x100;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    bool m_cancelled = false;
};
