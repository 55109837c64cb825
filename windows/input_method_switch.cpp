#include "windows/input_method_switch.h"

#include "windows/input_method.h"

#include <windows.h>

#include <imm.h>

#include <string>
#include <vector>

namespace {

std::vector<input_method::InstalledLayout> installedLayouts()
{
    std::vector<HKL> handles(std::size_t(GetKeyboardLayoutList(0, nullptr)));
    handles.resize(std::size_t(GetKeyboardLayoutList(int(handles.size()), handles.data())));
    std::vector<input_method::InstalledLayout> layouts;
    for (HKL handle : handles) {
        std::wstring description(std::size_t(ImmGetDescriptionW(handle, nullptr, 0)), L'\0');
        if (!description.empty()) {
            description.resize(std::size_t(
                ImmGetDescriptionW(handle, description.data(), UINT(description.size() + 1))));
        }
        layouts.push_back({reinterpret_cast<input_method::Layout>(handle), description});
    }
    return layouts;
}

void activate(std::optional<input_method::Layout> layout)
{
    if (layout)
        ActivateKeyboardLayout(reinterpret_cast<HKL>(*layout), 0);
}

} // namespace

InputMethodSwitch::InputMethodSwitch()
    : m_defaultLayout(GetKeyboardLayout(0)), m_ansiCodePage(GetACP())
{ }

void InputMethodSwitch::editEntered(std::wstring_view imeName) const
{
    if (!input_method::SwitchesLayouts(imeName, m_ansiCodePage))
        return; // no need to list the layouts
    activate(input_method::LayoutOnEntering(imeName, m_ansiCodePage,
                                            reinterpret_cast<input_method::Layout>(m_defaultLayout),
                                            installedLayouts()));
}

void InputMethodSwitch::editLeft(std::wstring_view imeName) const
{
    activate(input_method::LayoutOnLeaving(
        imeName, m_ansiCodePage, reinterpret_cast<input_method::Layout>(m_defaultLayout)));
}
