// In the test's own process, where the menu's items can be read: the fee box's
// menu keeps the system's items of an edit box and greys 计算明细… while the
// fee box shows no calculation's fee.
#include "windows/control_ids.h"
#include "windows/edit_context_menu.h"
#include "windows/tform1.h"

#include "fee/fee.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MenuSeen
{
    bool open = false;
    int items = 0;
    std::wstring item;
    bool enabled = false;
};
MenuSeen gSeen;

// Reads the open popup menu of this thread and ends it; the menu's own loop
// dispatches the timer.
void CALLBACK readMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32768" || !IsWindowVisible(window))
                return TRUE;
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
            gSeen.open = true;
            gSeen.items = GetMenuItemCount(menu);
            wchar_t item[64] = {};
            GetMenuStringW(menu, EditContextMenu::kItemId, item, 64, MF_BYCOMMAND);
            gSeen.item = item;
            const UINT state = GetMenuState(menu, EditContextMenu::kItemId, MF_BYCOMMAND);
            gSeen.enabled = state != UINT(-1) && !(state & (MF_GRAYED | MF_DISABLED));
            return FALSE;
        },
        0);
    if (gSeen.open) {
        KillTimer(nullptr, timer);
        EndMenu();
    }
}

MenuSeen feeBoxMenu(HWND feeBox)
{
    gSeen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, readMenu);
    SendMessageW(feeBox, WM_CONTEXTMENU, WPARAM(feeBox), -1); // as the Menu key asks
    KillTimer(nullptr, timer);
    return gSeen;
}

TEST(FeeBoxMenu, TheItemIsGreyedUntilTheFeeBoxShowsACalculationsFee)
{
    FillFeeRates();
    TForm1 form(nullptr,
                {[](HWND, std::string_view) {}, [](HWND, const std::exception&) {}, [] {}});
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    const HWND price = GetDlgItem(form.handle(), ControlId(form::EdZhongbiaojia));
    const HWND feeBox = GetDlgItem(form.handle(), ControlId(form::EdFuwufei));

    const MenuSeen atStart = feeBoxMenu(feeBox);
    ASSERT_TRUE(atStart.open);
    EXPECT_EQ(atStart.item, L"计算明细…");
    EXPECT_FALSE(atStart.enabled);
    // The system's items of an edit box (undo, cut, copy, paste, delete,
    // select all), a separator, then the item.
    EXPECT_GE(atStart.items, 8);

    SetWindowTextW(price, L"500");
    form.BtJisuanClick();
    EXPECT_TRUE(feeBoxMenu(feeBox).enabled);

    // A price that is no number: a notice, and the fee box keeps its fee.
    SetWindowTextW(price, L"abc");
    form.BtJisuanClick();
    EXPECT_TRUE(feeBoxMenu(feeBox).enabled);

    form.BtQinlinClick();
    EXPECT_FALSE(feeBoxMenu(feeBox).enabled);
}

} // namespace
