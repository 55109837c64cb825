// The input-method rule of the edit boxes that name one (ImeName): on a
// system whose ANSI code page is a double-byte East Asian one, an edit that
// gets the focus switches the keyboard to the installed input method of that
// name, or to the default layout if none bears it, unless the default input
// method already has that name; leaving it brings back the default layout.
// Elsewhere nothing is switched. Names compare ignoring case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace input_method {

using Layout = std::uintptr_t; // a keyboard layout handle (HKL)

struct InstalledLayout
{
    Layout layout;
    std::wstring description; // the input method's name; empty for a plain layout
};

// Code pages 932 (Japanese), 936 (Simplified Chinese), 949 (Korean),
// 950 (Traditional Chinese) and 1361 (Korean Johab).
bool IsDoubleByteEastAsian(unsigned ansiCodePage);

// Whether an edit asking for `imeName` switches anything on this code page.
bool SwitchesLayouts(std::wstring_view imeName, unsigned ansiCodePage);

// The layout to activate when an edit asking for `imeName` gets the focus;
// nothing to switch when empty.
std::optional<Layout> LayoutOnEntering(std::wstring_view imeName, unsigned ansiCodePage,
                                       Layout defaultLayout,
                                       std::span<const InstalledLayout> installed);

// The layout to activate when such an edit loses the focus.
std::optional<Layout> LayoutOnLeaving(std::wstring_view imeName, unsigned ansiCodePage,
                                      Layout defaultLayout);

} // namespace input_method
