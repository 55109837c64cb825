#include "windows/form_font.h"

#include "windows/form_table.h"

#include <cwchar>

HFONT CreateFormFont(int dotsPerInch)
{
    return CreateFontW(-MulDiv(form::kForm.fontPointSize, dotsPerInch, 72), 0, 0, 0, FW_NORMAL,
                       FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, form::kForm.fontFace);
}

TextMeasure::TextMeasure(HFONT font)
    : m_dc(GetDC(nullptr)), m_previous(SelectObject(m_dc, font)) { }

TextMeasure::~TextMeasure()
{
    SelectObject(m_dc, m_previous);
    ReleaseDC(nullptr, m_dc);
}

int TextMeasure::lineHeight() const
{
    TEXTMETRICW metrics {};
    GetTextMetricsW(m_dc, &metrics);
    return int(metrics.tmHeight);
}

SIZE TextMeasure::extent(const wchar_t* text) const
{
    SIZE extent {};
    GetTextExtentPoint32W(m_dc, text, int(wcslen(text)), &extent);
    return extent;
}

HFONT CreateMessageFont()
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}
