// The form's face, "宋体" at the form's point size, at a dots-per-inch setting,
// and texts measured in a font.
#pragma once

#include <windows.h>

// A new font that the caller deletes.
HFONT CreateFormFont(int dotsPerInch);

// A new font that the caller deletes: the system's message font, as the
// system's message box shows its text in (the notice and progress boxes).
HFONT CreateMessageFont();

// A screen device context with a font selected, for as long as it lives: one
// for all the measures of a window's making.
class TextMeasure
{
public:
    explicit TextMeasure(HFONT font);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The height of a line, as the radio items are spaced by it.
    int lineHeight() const;
    // The size of `text` on one line.
    SIZE extent(const wchar_t* text) const;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
