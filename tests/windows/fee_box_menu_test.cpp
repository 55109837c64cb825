// In the test's own process, where the menu's items can be read: the fee box's
// menu keeps the system's items of an edit box and greys 计算明细… while the
// fee box shows no calculation's fee; the price and fee boxes offer 批量计算….
#include "windows/control_ids.h"
#include "windows/edit_context_menu.h"
#include "windows/tform1.h"

#include "fee/fee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One of the program's items, as the menu shows it.
struct ItemSeen
{
    std::wstring caption;
    bool enabled = false;
    bool operator==(const ItemSeen&) const = default;
};

struct MenuSeen
{
    bool open = false;
    int items = 0;
    std::vector<ItemSeen> programs; // the program's items, in order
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
            for (UINT id = EditContextMenu::kFirstItemId;; ++id) {
                const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
                if (state == UINT(-1))
                    break;
                wchar_t item[64] = {};
                GetMenuStringW(menu, id, item, 64, MF_BYCOMMAND);
                gSeen.programs.push_back({item, !(state & (MF_GRAYED | MF_DISABLED))});
            }
            return FALSE;
        },
        0);
    if (gSeen.open) {
        KillTimer(nullptr, timer);
        EndMenu();
    }
}

MenuSeen menuOf(HWND edit)
{
    gSeen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, readMenu);
    SendMessageW(edit, WM_CONTEXTMENU, WPARAM(edit), -1); // as the Menu key asks
    KillTimer(nullptr, timer);
    return gSeen;
}

// The fee box's items: 计算明细… as `details` says, and 批量计算… always.
std::vector<ItemSeen> feeBoxItems(bool details)
{
    return {{L"计算明细…", details}, {L"批量计算…", true}};
}

TEST(FeeBoxMenu, TheItemIsGreyedUntilTheFeeBoxShowsACalculationsFee)
{
    FillFeeRates();
    TForm1 form(nullptr,
                {[](HWND, std::string_view) {}, [](HWND, const std::exception&) {}, [] {}});
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    const HWND price = GetDlgItem(form.handle(), ControlId(form::EdZhongbiaojia));
    const HWND feeBox = GetDlgItem(form.handle(), ControlId(form::EdFuwufei));

    const MenuSeen atStart = menuOf(feeBox);
    ASSERT_TRUE(atStart.open);
    EXPECT_EQ(atStart.programs, feeBoxItems(false));
    // The system's items of an edit box (undo, cut, copy, paste, delete,
    // select all), a separator, then the items.
    EXPECT_GE(atStart.items, 9);
    const MenuSeen priceBox = menuOf(price);
    ASSERT_TRUE(priceBox.open);
    EXPECT_EQ(priceBox.programs, std::vector<ItemSeen>({{L"批量计算…", true}}));
    EXPECT_GE(priceBox.items, 8);

    SetWindowTextW(price, L"500");
    form.BtJisuanClick();
    EXPECT_EQ(menuOf(feeBox).programs, feeBoxItems(true));

    // A price that is no number: a notice, and the fee box keeps its fee.
    SetWindowTextW(price, L"abc");
    form.BtJisuanClick();
    EXPECT_EQ(menuOf(feeBox).programs, feeBoxItems(true));

    form.BtQinlinClick();
    EXPECT_EQ(menuOf(feeBox).programs, feeBoxItems(false));
}

} // namespace
