// The form's face, "宋体" at the form's point size, at a dots-per-inch setting.
#pragma once

#include <windows.h>

// A new font that the caller deletes.
HFONT CreateFormFont(int dotsPerInch);

// The height of a line of `font`, as the radio items are spaced by it.
int FontHeight(HFONT font);

// The size of `text` on one line in `font`.
SIZE TextExtent(HFONT font, const wchar_t* text);
