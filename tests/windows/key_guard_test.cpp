// In the test's own process: an error that escapes a handler reached by an
// arrow key is reported as from any other message, and the window goes on.
#include "windows/control_ids.h"
#include "windows/tform1.h"

#include "fee/fee.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

WNDPROC gEditProcedure = nullptr;
bool gFailNextText = false;

// The rate box, made to fail once at taking a text: the currency's handler
// sets the rate, so the failure escapes RdHuobiClick.
LRESULT CALLBACK failingEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT && gFailNextText) {
        gFailNextText = false;
        throw std::runtime_error("the rate box failed");
    }
    return CallWindowProcW(gEditProcedure, window, message, wParam, lParam);
}

MSG keyDown(HWND window, WPARAM key)
{
    MSG message {};
    message.hwnd = window;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    return message;
}

TEST(KeyGuard, AnErrorFromAHandlerThatAnArrowKeyRunsIsReported)
{
    FillFeeRates();
    std::vector<std::string> reported;
    TForm1 form(nullptr,
                {[](HWND, std::string_view) {},
                 [&](HWND, const std::exception& error) { reported.push_back(error.what()); },
                 [] {}});
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    const HWND rate = GetDlgItem(form.handle(), ControlId(form::EdHuilv));
    const HWND renminbi = GetDlgItem(form.handle(), RadioItemId(form::RdHuobi, 0));
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(renminbi, nullptr);
    gEditProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(rate, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(failingEdit)));
    SetFocus(renminbi);
    ASSERT_EQ(GetFocus(), renminbi);

    gFailNextText = true;
    EXPECT_TRUE(form.handleKey(keyDown(renminbi, VK_RIGHT)));
    EXPECT_EQ(reported, std::vector<std::string> {"the rate box failed"});

    // The window goes on: the next key selects the euro with its rate, and a
    // calculation gives its fee.
    EXPECT_TRUE(form.handleKey(keyDown(GetFocus(), VK_RIGHT)));
    EXPECT_EQ(form.request().CurrencyIndex, 2);
    EXPECT_EQ(form.request().RateText, std::string(kRatePresets[2]));
    SetWindowTextW(GetDlgItem(form.handle(), ControlId(form::EdZhongbiaojia)), L"500");
    form.BtJisuanClick();
    wchar_t fee[64] {};
    GetWindowTextW(GetDlgItem(form.handle(), ControlId(form::EdFuwufei)), fee, 64);
    EXPECT_STRNE(fee, L"0");
    EXPECT_EQ(reported.size(), 1u);
}

} // namespace
