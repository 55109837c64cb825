#include "windows/input_method.h"

#include <algorithm>
#include <cwctype>

namespace input_method {

namespace {

bool sameName(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, [](wchar_t x, wchar_t y) {
        return std::towlower(wint_t(x)) == std::towlower(wint_t(y));
    });
}

} // namespace

bool IsDoubleByteEastAsian(unsigned ansiCodePage)
{
    return ansiCodePage == 932 || ansiCodePage == 936 || ansiCodePage == 949 ||
        ansiCodePage == 950 || ansiCodePage == 1361;
}

bool SwitchesLayouts(std::wstring_view imeName, unsigned ansiCodePage)
{
    return !imeName.empty() && IsDoubleByteEastAsian(ansiCodePage);
}

std::optional<Layout> LayoutOnEntering(std::wstring_view imeName, unsigned ansiCodePage,
                                       Layout defaultLayout,
                                       std::span<const InstalledLayout> installed)
{
    if (!SwitchesLayouts(imeName, ansiCodePage))
        return std::nullopt;
    const auto named = [&](Layout layout) {
        return std::ranges::find_if(
            installed, [&](const InstalledLayout& entry) { return entry.layout == layout; });
    };
    const auto defaultEntry = named(defaultLayout);
    if (defaultEntry != installed.end() && sameName(defaultEntry->description, imeName))
        return std::nullopt;
    const auto wanted = std::ranges::find_if(installed, [&](const InstalledLayout& entry) {
        return sameName(entry.description, imeName);
    });
    return wanted != installed.end() ? wanted->layout : defaultLayout;
}

std::optional<Layout> LayoutOnLeaving(std::wstring_view imeName, unsigned ansiCodePage,
                                      Layout defaultLayout)
{
    if (!SwitchesLayouts(imeName, ansiCodePage))
        return std::nullopt;
    return defaultLayout;
}

} // namespace input_method
