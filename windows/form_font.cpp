#include "windows/form_font.h"

#include "windows/form_table.h"

#include <cwchar>

HFONT CreateFormFont(int dotsPerInch)
{
    return CreateFontW(-MulDiv(form::kForm.fontPointSize, dotsPerInch, 72), 0, 0, 0, FW_NORMAL,
                       FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, form::kForm.fontFace);
}

SIZE TextExtent(HFONT font, const wchar_t* text)
{
    SIZE extent {};
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &extent);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return extent;
}

int FontHeight(HFONT font)
{
    TEXTMETRICW metrics {};
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return int(metrics.tmHeight);
}
