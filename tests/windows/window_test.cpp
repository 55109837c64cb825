// The window on the Windows API, driven from another process with real keys
// and clicks: its layout against the form description, its states, focus and
// tab order, its keys, the scenario table and the notices.
// usage: window_test PROGRAM.exe SCENARIOS.tsv ZHONGBIAOFEI_CALC.exe [GoogleTest options]
#include "common/application_title.h"
#include "common/radio_layout.h"
#include "common/windows/wide_text.h"
#include "fee/fee.h"
#include "tests/pasted_cells.h"
#include "tests/scenarios.h"
#include "tests/windows/window_driver.h"
#include "windows/edit_context_menu.h"
#include "windows/form_font.h"
#include "windows/texplanationform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

#include <string>
#include <thread>
#include <vector>

namespace {

// The three command-line paths, set by main before RUN_ALL_TESTS; the Window fixture reads
// gProgram while it is being constructed, so they cannot be filled any later. gProgram and
// gCalculator go through WindowsPath because new processes are started from them. gScenarios stays
// as it was given: this process reads the file itself and also derives the folder of
// pasted_cells.tsv from it.
std::wstring gProgram;
std::string gScenarios;
std::wstring gCalculator;

using form::ControlKind;
using form::kControls;

// The window's outer frame as the form has it.
RECT outerInForm()
{
    // The form gives a corner and a size while a RECT holds edges, so right and bottom are sums:
    // left 10 with width 300 makes right 310. The result is in screen coordinates, ready to
    // compare with GetWindowRect.
    const form::FormSpec& f = form::kForm;
    return {f.left, f.top, f.left + f.width, f.top + f.height};
}

// Where the form puts a control on the window, at 96 pixels per inch or another setting.
RECT placeInForm(form::Control control, int dotsPerInch = 96)
{
    // The place is first resolved against the whole control table and only then scaled, so the
    // result can be compared directly with WindowDriver::place, which is in client coordinates
    // too.
    const form::Rect place = form::ScaledTo(form::PlaceInWindow(kControls, control), dotsPerInch);
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

// A label that sizes itself stands where the form puts it, holds its caption
// on one line in the form's face at the setting, and never wraps it.
void expectLabelHoldsCaption(WindowDriver& window, form::Control c, int dotsPerInch)
{
    const form::ControlSpec& spec = kControls[c];
    const std::string name =
        std::to_string(dotsPerInch) + " " + testing::PrintToString(std::wstring(spec.name));
    const HWND label = window.control(c);
    // Only the left and top edges are compared. The width and height of such a label come from the
    // text as this system draws it, so they are held against the measured caption further down
    // instead.
    const RECT place = window.place(label), expected = placeInForm(c, dotsPerInch);
    EXPECT_EQ(place.left, expected.left) << name;
    EXPECT_EQ(place.top, expected.top) << name;
    // The font serves only to measure the caption. The TextMeasure is a temporary that is gone at
    // the end of its statement, so no measuring object still uses the font when it is deleted.
    const HFONT font = CreateFormFont(dotsPerInch);
    const SIZE caption = TextMeasure(font).extent(spec.caption);
    DeleteObject(font);
    RECT client {};
    GetClientRect(label, &client);
    // At least as wide, not equally wide: a wider label does no harm, while a narrower one would
    // cut the caption off.
    EXPECT_GE(client.right, caption.cx) << name;
    // The static control's type is a number in the low bits, not a set of flags, so the whole
    // field is masked out and compared. Testing single bits would also accept other types that
    // share them.
    EXPECT_EQ(GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << name;
}

// Writes a rectangle as "left,top widthxheight", so that one EXPECT_EQ compares all four values
// and a failure prints both places readably: {10, 20, 110, 45} gives "10,20 100x25".
std::string describe(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
        std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Turns the BOOL, which may be any non-zero value, into a real bool that can be compared with
// ControlSpec::enabled.
bool enabled(HWND window)
{
    return IsWindowEnabled(window) != FALSE;
}

// Another program's window, open before the calculator starts (Notepad, as
// wine has it): the window that Windows activates instead when a box leaves
// the calculator with no enabled window to give the activation back to.
class Bystander
{
public:
    Bystander()
    {
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        if (!StartProcess(L"notepad.exe", startup, m_process))
            throw std::runtime_error("cannot start Notepad");
        WaitForInputIdle(m_process.hProcess, 30000);
    }
    ~Bystander()
    {
        TerminateProcess(m_process.hProcess, 0);
        WaitForSingleObject(m_process.hProcess, 30000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

private:
    PROCESS_INFORMATION m_process {};
};

// GoogleTest makes a new fixture object for each test, so every test gets a freshly started
// program through m_window and inherits no text, choice or focus from another one. The helpers
// only send input and poll with waitFor, since the program handles its input in its own time.
class Window : public testing::Test
{
protected:
    // Runs after the test body even when an ASSERT ended it early. A test that has already ended
    // the program still passes here, because close() then returns the exit code the process left.
    void TearDown() override { EXPECT_EQ(window().close(), 0u) << "exit code"; }

    WindowDriver& window() const { return *m_window; }
    // Ends the program and starts it anew (it reads the regional settings
    // as it starts).
    void restartWindow()
    {
        // The old program is closed explicitly because the assignment below constructs the new
        // driver before it destroys the old one; without this line two calculators would run side
        // by side for a while.
        EXPECT_EQ(window().close(), 0u) << "exit code";
        m_window = std::make_unique<WindowDriver>(gProgram);
    }

    HWND control(form::Control c) const { return window().control(c); }
    std::wstring text(form::Control c) const { return window().text(control(c)); }
    HWND item(form::Control group, int index) const { return window().radioItem(group, index); }
    // Asks the program itself which radio button is checked, at each call, so it can serve as the
    // condition of a wait. The result is -1 if none is checked.
    int itemIndex(form::Control group) const
    {
        for (int i = 0; i < int(kControls[group].items.size()); ++i)
            if (window().checked(item(group, i)))
                return i;
        return -1;
    }

    // Clicks the item with this caption, unless it is selected already.
    void choose(form::Control group, const std::string& caption)
    {
        // The scenario table is UTF-8 and the form description is wide text, so the caption is
        // converted once and then compared exactly.
        const std::wstring wanted = WideFromUtf8(caption);
        for (int i = 0; i < int(kControls[group].items.size()); ++i) {
            if (kControls[group].items[std::size_t(i)] == wanted) {
                window().click(item(group, i));
                // Later steps rely on the choice having been handled, such as a rate box that is
                // enabled only by a foreign currency. A failed ASSERT leaves this function only;
                // the calling test records the failure and goes on.
                ASSERT_TRUE(window().waitFor([&] { return itemIndex(group) == i; })) << caption;
                return;
            }
        }
        // Reached when the form has no item with this caption, so that a misspelt cell in the
        // scenario table fails by name and is not silently left out.
        FAIL() << "no item " << caption;
    }

    // Chooses and types what a scenario does, as a user would; presses nothing.
    void enterScenario(const Scenario& s)
    {
        using namespace form;
        // The order matters: a currency fills in its own rate and enables the rate box, and 优惠
        // enables the discount box, so each choice comes before the text typed for it. An empty
        // rate keeps the one the currency brought; an empty discount means 不优惠.
        choose(RdService, s.type);
        choose(RadioGroup1, s.unit);
        choose(RdHuobi, s.currency);
        if (!s.rate.empty())
            window().replaceText(control(EdHuilv), WideFromUtf8(s.rate));
        choose(RdYouhui, s.discount.empty() ? "不优惠" : "优惠");
        if (!s.discount.empty())
            window().replaceText(control(EdDiscount), WideFromUtf8(s.discount));
        window().replaceText(control(EdZhongbiaojia), WideFromUtf8(s.price));
    }

    void pressTab(bool backward, HWND expected)
    {
        // The direction is simply the Shift argument of key(): Tab goes forward, Shift+Tab
        // backward.
        window().key(VK_TAB, backward);
        // The focus moves in the other process, so it is polled. On failure the control IDs are
        // printed, because window handles differ from run to run.
        ASSERT_TRUE(window().waitFor([&] { return window().focus() == expected; }))
            << (backward ? "Shift+Tab" : "Tab") << " did not reach control "
            << GetDlgCtrlID(expected) << ", focus on " << GetDlgCtrlID(window().focus());
    }

    // A message box, its text, and closed with Enter.
    std::wstring dismissMessageBox()
    {
        HWND box = nullptr;
        // The lambda stores the handle it finds in box, so that the box that was waited for is the
        // one read below. If none comes, the text in brackets is returned and the caller's
        // comparison fails with it.
        if (!window().waitFor([&] { return (box = window().messageBox()) != nullptr; }))
            return L"(no message box)";
        // The text is read first, since the box and its controls are gone after Enter.
        const std::wstring message = window().messageBoxText(box);
        window().key(VK_RETURN);
        // Waits until the box has closed, so that the caller's next input goes to the main window
        // and not to the box.
        window().waitFor([&] { return window().messageBox() == nullptr; });
        return message;
    }

    // Types a marker into the price box and waits for it: every key sent
    // before it has been handled by then.
    void afterEarlierKeys()
    {
        // Input is handled in the order it was sent, so once the 7 shows, all earlier keys have
        // taken effect or been ignored. This is how a test can check that something did not happen
        // without sleeping. The marker stays in the box, 500 becoming 5007, and it proves
        // something only if the text did not end in 7 before.
        const HWND price = control(form::EdZhongbiaojia);
        window().click(price);
        window().type(L"7");
        ASSERT_TRUE(window().waitFor([&] { return window().text(price).ends_with(L"7"); }));
    }

private:
    // Starting the program in the member's initializer means that its window exists before the
    // test body begins.
    std::unique_ptr<WindowDriver> m_window = std::make_unique<WindowDriver>(gProgram);
};

TEST_F(Window, EveryControlStandsWhereTheFormPutsIt)
{
    EXPECT_EQ(window().text(window().form()), form::kForm.caption);
    RECT outer;
    GetWindowRect(window().form(), &outer);
    EXPECT_EQ(describe(outer), describe(outerInForm()));
    const LONG_PTR style = GetWindowLongPtrW(window().form(), GWL_STYLE);
    // Each mask is compared with itself and not just with zero, because WS_CAPTION consists of two
    // bits and both have to be set.
    for (LONG_PTR bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION})
        EXPECT_EQ(style & bit, bit) << "window style " << std::hex << bit;

    // The line height of the form's face is measured once at 96 dots per inch, because the
    // expected place of each radio button below depends on it.
    const HFONT font = CreateFormFont(96);
    const int fontHeight = TextMeasure(font).lineHeight();
    DeleteObject(font);
    for (int i = 0; i < form::kControlCount; ++i) {
        const form::Control c = form::Control(i);
        const form::ControlSpec& spec = kControls[i];
        const std::string name = testing::PrintToString(std::wstring(spec.name));
        const HWND window_ = control(c);
        ASSERT_NE(window_, nullptr) << name;
        if (spec.autoSize)
            expectLabelHoldsCaption(window(), c, 96);
        else
            EXPECT_EQ(describe(window().place(window_)), describe(placeInForm(c))) << name;
        // For an edit box the caption in the form description is its initial text, so this also
        // checks the starting values.
        EXPECT_EQ(window().text(window_), spec.caption) << name;
        EXPECT_EQ(enabled(window_), spec.enabled) << name;
        const LONG_PTR controlStyle = GetWindowLongPtrW(window_, GWL_STYLE);
        // The low half of a window style means something different for each window class, so the
        // read-only bit is looked at for edit boxes only.
        if (spec.kind == ControlKind::Edit) {
            EXPECT_EQ((controlStyle & ES_READONLY) != 0, spec.readOnly) << name;
        }
        if (spec.kind != ControlKind::RadioGroup)
            continue;
        const RECT group = window().place(window_);
        for (int n = 0; n < int(spec.items.size()); ++n) {
            const HWND radio = item(c, n);
            ASSERT_NE(radio, nullptr) << name << " item " << n;
            EXPECT_EQ(window().text(radio), spec.items[std::size_t(n)]) << name;
            // Compares every item with the form's itemIndex, so both a missing selection and a
            // second one within a group are noticed.
            EXPECT_EQ(window().checked(radio), n == spec.itemIndex) << name << " item " << n;
            // Where the windows' rule puts it at 96 dots per inch, in the
            // height of the form's face as this system draws it.
            const RadioItemPlace p =
                RadioItemPlaceIn(group.right - group.left, group.bottom - group.top, fontHeight,
                                 spec.columns, int(spec.items.size()), n);
            // The rule gives an item's place relative to its group while the driver reports client
            // coordinates, so the group's corner is added: an item at 8 in a group at 10 is
            // expected at 18.
            EXPECT_EQ(describe(window().place(radio)),
                      describe(RECT {group.left + p.left, group.top + p.top,
                                     group.left + p.left + p.width, group.top + p.top + p.height}))
                << name << " item " << n;
        }
    }
    // A screen reader names each edit box after the label just before it in
    // the z-order (wine's accessibility proxy has no object for an edit box to
    // read the name from: E_NOINTERFACE).
    for (const form::LabelOf& pair : form::kLabels)
        EXPECT_EQ(GetWindow(control(form::Control(pair.control)), GW_HWNDPREV),
                  control(form::Control(pair.label)))
            << testing::PrintToString(std::wstring(kControls[pair.control].name));
    // Enter and Escape reach the dialog manager as IDOK (1) and IDCANCEL (2).
    EnumChildWindows(
        window().form(),
        [](HWND child, LPARAM) {
            // A control with one of these IDs would receive the commands that the dialog manager
            // makes of Enter and Escape, and those keys would then act outside a focused button.
            // The callback returns TRUE to go on to the next child window.
            EXPECT_NE(GetDlgCtrlID(child), IDOK);
            EXPECT_NE(GetDlgCtrlID(child), IDCANCEL);
            return TRUE;
        },
        0);
}

TEST_F(Window, ASmallWindowScrollsItsControls)
{
    const HWND form = window().form();
    // Reads the style anew at each call, because the program turns the scroll-bar bits on and off
    // as the window's size changes.
    const auto style = [&] { return GetWindowLongPtrW(form, GWL_STYLE); };
    EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), 0) << "no scroll bar while everything fits";
    SetWindowPos(form, nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Both bars have to appear, so the masked style is compared with both bits together; a test
    // for non-zero would be satisfied by one of them.
    ASSERT_TRUE(window().waitFor(
        [&] { return (style() & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL); }));
    const HWND button = control(form::BtJisuan);
    const RECT before = window().place(button);
    // SendMessageW returns only when the program has handled the scrolling, so the places can be
    // read straight afterwards without a wait. SB_BOTTOM has the same value as SB_RIGHT and so
    // means the far end of the horizontal bar too.
    SendMessageW(form, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageW(form, WM_HSCROLL, SB_BOTTOM, 0);
    RECT client;
    GetClientRect(form, &client);
    const RECT after = window().place(button);
    EXPECT_LT(after.top, before.top);
    // Equality, not just visibility: the scroll range has to end exactly at the lowest control,
    // with no empty strip below it. The next check asks the same of the rightmost control.
    EXPECT_EQ(after.bottom, client.bottom) << "the lowest control comes into view";
    EXPECT_EQ(window().place(control(form::RdHuobi)).right, client.right)
        << "the rightmost control comes into view";
    EXPECT_EQ(after.right - after.left, 113) << "scrolling keeps the sizes";

    SetWindowPos(form, nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(window().waitFor([&] { return (style() & (WS_HSCROLL | WS_VSCROLL)) == 0; }));
    // The window was scrolled to its end before it grew, so this shows that the scroll offset is
    // taken back when the bars go, not merely that the bars disappear.
    EXPECT_EQ(describe(window().place(button)), describe(placeInForm(form::BtJisuan)))
        << "room for everything brings every control back to its place";
}

TEST_F(Window, StartsWithThePriceFocusedAndSelected)
{
    EXPECT_EQ(window().focus(), control(form::EdZhongbiaojia));
    // The range from 0 to 1 is the single "0" in the box. Several tests type at once without a
    // click and count on this selection being replaced.
    EXPECT_EQ(window().selection(control(form::EdZhongbiaojia)), std::make_pair(0, 1));
    window().type(L"5");
    EXPECT_TRUE(window().waitFor([&] { return text(form::EdZhongbiaojia) == L"5"; }))
        << "the first key replaces the 0";
}

TEST_F(Window, TabVisitsTheStopsInOrderBothWays)
{
    using namespace form;
    // The tour begins at the price box and ends there again. A radio group is one stop, on its
    // selected item, which is the second one, 万元, in RadioGroup1. The rate and discount boxes are
    // missing because they are disabled at first.
    const std::vector<HWND> start = {
        control(EdFuwufei), item(RdService, 0), item(RdHuobi, 0),     item(RdYouhui, 0),
        control(BtJisuan),  control(BtQinlin),  item(RadioGroup1, 1), control(EdZhongbiaojia)};
    for (HWND stop : start)
        pressTab(false, stop);
    // The focus is already on the last stop, so the way back starts with the one before it. It
    // ends on the fee box, and the single Shift+Tab after the loop checks the wrap from there to
    // the price box.
    for (auto stop = start.rbegin() + 1; stop != start.rend(); ++stop)
        pressTab(true, *stop);
    pressTab(true, control(EdZhongbiaojia));

    // A foreign currency and a discount bring the rate and discount boxes in,
    // and Tab enters a group on its selected item.
    choose(RdHuobi, "欧元");
    choose(RdYouhui, "优惠");
    window().click(control(EdZhongbiaojia));
    // Ten stops now: the two boxes that were enabled appear right after their groups, and those
    // groups are entered on 欧元 (index 2) and 优惠 (index 1), not on their first items.
    const std::vector<HWND> all = {control(EdFuwufei),     item(RdService, 0), item(RdHuobi, 2),
                                   control(EdHuilv),       item(RdYouhui, 1),  control(EdDiscount),
                                   control(BtJisuan),      control(BtQinlin),  item(RadioGroup1, 1),
                                   control(EdZhongbiaojia)};
    for (HWND stop : all) {
        pressTab(false, stop);
        if (stop == control(EdHuilv) || stop == control(EdDiscount)) {
            EXPECT_EQ(window().selection(stop), std::make_pair(0, int(window().text(stop).size())))
                << "an edit entered by Tab has its whole text selected";
        }
    }
    // The first Ctrl+Tab shows nothing by itself; the marker then puts the focus in the price box
    // with a 7 at the end of its text. After the second one an 8 is typed: only if the focus
    // stayed does the text end in 78.
    window().key(VK_TAB, false, true);
    afterEarlierKeys();
    window().key(VK_TAB, false, true); // Ctrl+Tab moves nothing
    window().type(L"8");
    EXPECT_TRUE(window().waitFor([&] { return text(EdZhongbiaojia).ends_with(L"78"); }));
}

TEST_F(Window, ArrowKeysMoveWrapAndSelectInsideEachGroup)
{
    using namespace form;
    // From the price box one Shift+Tab reaches 万元, the last of two units, so Down has to wrap to
    // the first one. This shows the wrap with a single key.
    pressTab(true, item(RadioGroup1, 1));
    window().key(VK_DOWN);
    EXPECT_TRUE(window().waitFor([&] { return itemIndex(RadioGroup1) == 0; }))
        << "Down wraps to 元";
    EXPECT_EQ(window().focus(), item(RadioGroup1, 0));

    // A click on the price box gives the tab order a known start again; two forward steps then
    // lead over the fee box to the services.
    window().click(control(EdZhongbiaojia));
    pressTab(false, control(EdFuwufei));
    pressTab(false, item(RdService, 0));
    window().key(VK_LEFT);
    EXPECT_TRUE(window().waitFor([&] { return itemIndex(RdService) == 2; }))
        << "Left wraps to 工程招标";
    window().key(VK_RIGHT);
    EXPECT_TRUE(window().waitFor([&] { return itemIndex(RdService) == 0; }));

    pressTab(false, item(RdHuobi, 0));
    window().key(VK_RIGHT);
    ASSERT_TRUE(window().waitFor([&] { return itemIndex(RdHuobi) == 1; }));
    EXPECT_TRUE(window().waitFor([&] { return enabled(control(EdHuilv)); }));
    // Choosing a foreign currency puts its rate into the box and names the currency in the label:
    // 830.00 for 100 dollars here, 960.00 for 100 euros below.
    EXPECT_EQ(text(EdHuilv), L"830.00");
    EXPECT_EQ(text(Label1), L"汇率：每100美元兑换人民币");
    EXPECT_EQ(GetWindowLongPtrW(control(EdHuilv), GWL_STYLE) & ES_READONLY, 0);
    window().key(VK_DOWN);
    ASSERT_TRUE(window().waitFor([&] { return itemIndex(RdHuobi) == 2; }));
    EXPECT_EQ(text(EdHuilv), L"960.00");
    EXPECT_EQ(text(Label1), L"汇率：每100欧元兑换人民币");
    window().key(VK_RIGHT);
    ASSERT_TRUE(window().waitFor([&] { return itemIndex(RdHuobi) == 0; }));
    // Back on renminbi the rate line is only greyed. Its caption and its rate stay those of the
    // last foreign currency, so euros are still named.
    EXPECT_TRUE(window().waitFor([&] { return !enabled(control(EdHuilv)); }));
    EXPECT_FALSE(enabled(control(Label1)));
    EXPECT_EQ(text(Label1), L"汇率：每100欧元兑换人民币") << "renminbi keeps the caption";
    EXPECT_EQ(text(EdHuilv), L"960.00");

    pressTab(false, item(RdYouhui, 0));
    // 优惠 is the second of two items, so Up from the first wraps to it, and the selection alone
    // enables the discount box with its two labels.
    window().key(VK_UP);
    ASSERT_TRUE(window().waitFor([&] { return itemIndex(RdYouhui) == 1; }));
    EXPECT_TRUE(window().waitFor([&] { return enabled(control(EdDiscount)); }));
    EXPECT_TRUE(enabled(control(Label5)) && enabled(control(Label6)));
}

TEST_F(Window, EnterPressesOnlyAFocusedButtonAndEscapeNothing)
{
    using namespace form;
    // Typed over the selected 0, so the price is 500, and the marker below makes it 5007. That is
    // the price used for the expected fee further down.
    window().type(L"500");
    window().key(VK_RETURN);
    window().key(VK_ESCAPE);
    afterEarlierKeys();
    EXPECT_EQ(text(EdFuwufei), L"0") << "Enter in the price box calculates nothing";
    EXPECT_EQ(window().messageBox(), nullptr);

    // Three Shift+Tabs lead to 计算 over the unit and 清零 buttons' stops, so Enter can be tried on a
    // focused button without a mouse click that would press it.
    pressTab(true, item(RadioGroup1, 1));
    pressTab(true, control(BtQinlin));
    pressTab(true, control(BtJisuan));
    window().key(VK_ESCAPE);
    window().key(VK_RETURN);
    // The expected fee comes from the calculation linked into this test. Only the price is set, so
    // the request's defaults have to stand for the choices the window starts with.
    FeeRequest request;
    request.PriceText = "5007";
    const std::wstring fee = WideFromUtf8(*CalculateFee(request).FeeText);
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == fee; })) << "5007 万元";
    pressTab(false, control(BtQinlin));
    // Space presses the focused 清零, which sets both numbers to 0 and moves the focus to the price
    // with its 0 selected, as at the start.
    window().key(VK_SPACE);
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"0"; }));
    EXPECT_EQ(text(EdZhongbiaojia), L"0");
    EXPECT_EQ(window().focus(), control(EdZhongbiaojia));
    EXPECT_EQ(window().selection(control(EdZhongbiaojia)), std::make_pair(0, 1));
}

TEST_F(Window, AMouseClickIntoAnEditSelectsNothing)
{
    window().replaceText(control(form::EdZhongbiaojia), L"12345");
    // The focus is taken away first, so that the next click really enters the price box. Entering
    // by Tab selects the whole text; a click must only set the caret, which is a selection whose
    // start equals its end.
    window().click(control(form::EdFuwufei));
    window().click(control(form::EdZhongbiaojia));
    ASSERT_TRUE(
        window().waitFor([&] { return window().focus() == control(form::EdZhongbiaojia); }));
    const auto [start, end] = window().selection(control(form::EdZhongbiaojia));
    EXPECT_EQ(start, end);
}

TEST_F(Window, TheFeeBoxTakesTheFocusButNoChange)
{
    const HWND fee = control(form::EdFuwufei);
    window().click(fee);
    ASSERT_TRUE(window().waitFor([&] { return window().focus() == fee; }));
    // A character, Delete, Backspace and Ctrl+V are tried on the read-only box. As none of them
    // should have a visible effect, the marker in the price box tells when all four have been
    // handled.
    window().type(L"9");
    window().key(VK_DELETE);
    window().key(VK_BACK);
    window().key('V', false, true);
    afterEarlierKeys();
    EXPECT_EQ(window().text(fee), L"0");
}

TEST_F(Window, ClearKeepsEveryChoice)
{
    using namespace form;
    choose(RdHuobi, "欧元");
    choose(RdYouhui, "优惠");
    choose(RdService, "工程招标");
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    // The fee has to be seen leaving 0 first; otherwise the 0 awaited after 清零 could be the
    // starting value and would prove nothing.
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) != L"0"; }));
    window().click(control(BtQinlin));
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"0"; }));
    EXPECT_EQ(text(EdZhongbiaojia), L"0");
    EXPECT_EQ(window().focus(), control(EdZhongbiaojia));
    EXPECT_EQ(window().selection(control(EdZhongbiaojia)), std::make_pair(0, 1));
    // None of these indices is the starting one for its group, except that of the unit, so a reset
    // of the choices would show. The rate 960.00 is the one that 欧元 brought in.
    EXPECT_EQ(itemIndex(RdHuobi), 2);
    EXPECT_EQ(itemIndex(RdYouhui), 1);
    EXPECT_EQ(itemIndex(RdService), 2);
    EXPECT_EQ(itemIndex(RadioGroup1), 1);
    EXPECT_TRUE(enabled(control(EdHuilv)) && enabled(control(EdDiscount)));
    EXPECT_EQ(text(EdHuilv), L"960.00");
    EXPECT_EQ(text(EdDiscount), L"80");
}

TEST_F(Window, EachMessageLeavesThePreviousFee)
{
    using namespace form;
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    // 500 万元 give 5.9, a value that differs from the starting 0. It is the mark by which each
    // message below is seen to leave the fee alone.
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }));

    struct Case
    {
        // A null rate means that the rate box is not touched, which suits renminbi, where it is
        // disabled.
        const wchar_t* price;
        const char* currency;
        const wchar_t* rate;
        std::string message;
    };
    const Case cases[] = {{L"abc", "人民币", nullptr, std::string(kPriceMessage)},
                          {L"100", "美元", L"x", std::string(kRateMessage)},
                          {L"1e305", "人民币", nullptr, WithPeriod(EOverflow().what())}};
    // The currency is chosen anew for each case, so the unusable rate of the second one no longer
    // counts in the third. There 1e305 is accepted as a number, and it is the calculation that
    // ends in EOverflow's message.
    for (const Case& c : cases) {
        choose(RdHuobi, c.currency);
        if (c.rate)
            window().replaceText(control(EdHuilv), c.rate);
        window().replaceText(control(EdZhongbiaojia), c.price);
        window().click(control(BtJisuan));
        EXPECT_EQ(dismissMessageBox(), WideFromUtf8(c.message));
        EXPECT_EQ(text(EdFuwufei), L"5.9") << WideFromUtf8(c.message);
    }
}

TEST_F(Window, TheRateAndDiscountLinesFollowTheirChoices)
{
    using namespace form;
    choose(RdHuobi, "美元");
    window().replaceText(control(EdHuilv), L"700");
    // A click on the currency that is already selected changes nothing one could wait for, so the
    // marker is used before the rate is read. Had the click refilled the rate, 830.00 would stand
    // there.
    window().click(item(RdHuobi, 1)); // the selected currency once more
    afterEarlierKeys();
    EXPECT_EQ(text(EdHuilv), L"700") << "a typed rate survives a click on its currency";

    choose(RdYouhui, "优惠");
    for (Control c : {Label5, EdDiscount, Label6})
        EXPECT_TRUE(enabled(control(c))) << kControls[c].caption;
    choose(RdYouhui, "不优惠");
    for (Control c : {Label5, EdDiscount, Label6})
        EXPECT_FALSE(enabled(control(c))) << "不优惠 greys " << int(c);
}

TEST_F(Window, TheDiscountMessageComesBeforeTheNewFee)
{
    using namespace form;
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }));
    choose(RdYouhui, "优惠");
    window().replaceText(control(EdDiscount), L"abc");
    // The price is changed as well, so that the old fee of 5.9 and the coming one for 1000 can be
    // told apart while the message is open.
    window().replaceText(control(EdZhongbiaojia), L"1000");
    window().click(control(BtJisuan));
    HWND box = nullptr;
    ASSERT_TRUE(window().waitFor([&] { return (box = window().messageBox()) != nullptr; }));
    EXPECT_EQ(window().messageBoxText(box), WideFromUtf8(std::string(kDiscountMessage)));
    EXPECT_EQ(text(EdFuwufei), L"5.9") << "the old fee while the message is open";
    window().key(VK_RETURN);
    // The request carries no discount: after the message the program is expected to go on with the
    // full fee. The separator is passed explicitly as a full stop.
    FeeRequest lot;
    lot.PriceText = "1000";
    const std::optional<std::string> fee = CalculateFee(lot, '.').FeeText;
    ASSERT_TRUE(fee);
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == WideFromUtf8(*fee); }))
        << "then the fee without the discount";
}

TEST_F(Window, TheFeeIsCopiedFromItsBox)
{
    using namespace form;
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }));
    // Selected by keys, which come after the click's own input.
    window().click(control(EdFuwufei));
    // Home and then Shift+End select the whole fee. The range from 0 to 3 covers the three
    // characters of "5.9", and it is awaited so that the copy cannot come before the selection.
    window().key(VK_HOME);
    window().key(VK_END, true);
    ASSERT_TRUE(window().waitFor(
        [&] { return window().selection(control(EdFuwufei)) == std::make_pair(0, 3); }));
    // The sequence number is taken before the copy, so a new copy is recognised even if the
    // clipboard held the same text already.
    const DWORD before = GetClipboardSequenceNumber();
    window().key('C', false, true);
    EXPECT_EQ(window().clipboardTextAfter(before), L"5.9");
    EXPECT_EQ(text(EdFuwufei), L"5.9");
}

// Ctrl+A selects the whole text of every edit box, the read-only fee box's
// too, as in the Qt window and the page.
TEST_F(Window, CtrlASelectsTheWholeTextOfEveryEditBox)
{
    using namespace form;
    window().click(window().radioItem(RdHuobi, 1));
    window().click(window().radioItem(RdYouhui, 1));
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    // 500 万 dollars at the rate 830 and the discount 80 of the form's start.
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"20.52"; }))
        << testing::PrintToString(text(EdFuwufei));
    for (const Control edit : {EdZhongbiaojia, EdFuwufei, EdHuilv, EdDiscount}) {
        window().click(control(edit));
        window().key(VK_HOME);
        const int length = int(text(edit).size());
        ASSERT_GT(length, 0);
        window().key('A', false, true);
        EXPECT_TRUE(window().waitFor([&] {
            return window().selection(control(edit)) == std::make_pair(0, length);
        })) << testing::PrintToString(text(edit));
    }
    EXPECT_EQ(window().messageBox(), nullptr);
}

// The fee box's menu and the box of 计算明细 that its last item opens.
// The screen's dots per inch as the prefix's desktop settings hold them
// (LogPixels), for the life of one test.
class DotsPerInch
{
public:
    // The value is read before it is overwritten. The object has to be made before the
    // WindowDriver whose start should see the setting and has to outlive it, which declaring it
    // first in the same block ensures.
    explicit DotsPerInch(DWORD dotsPerInch)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key, nullptr);
        DWORD size = sizeof m_previous;
        // Remembers whether the value existed at all, because a missing LogPixels has to be
        // missing again afterwards and not be left behind as 96.
        m_had = RegQueryValueExW(m_key, L"LogPixels", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&m_previous), &size) == ERROR_SUCCESS;
        RegSetValueExW(m_key, L"LogPixels", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&dotsPerInch), sizeof dotsPerInch);
    }
    // Puts the desktop settings back, so that tests which run later start the program with the
    // setting that held before.
    ~DotsPerInch()
    {
        if (m_had)
            RegSetValueExW(m_key, L"LogPixels", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&m_previous), sizeof m_previous);
        else
            RegDeleteValueW(m_key, L"LogPixels");
        RegCloseKey(m_key);
    }

private:
    HKEY m_key = nullptr;
    DWORD m_previous = 96;
    bool m_had = false;
};

// The user's decimal separator, as the regional settings hold it, for the
// life of one scenario.
class DecimalSeparator
{
public:
    explicit DecimalSeparator(const std::wstring& separator)
    {
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &m_key);
        // Zero-filled, so the text ends properly whatever length is read. If the value is missing
        // or longer than the buffer, m_previous keeps its full stop and that is what the
        // destructor writes.
        wchar_t previous[16] = {};
        DWORD size = sizeof previous;
        if (RegQueryValueExW(m_key, L"sDecimal", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(previous), &size) == ERROR_SUCCESS)
            m_previous = previous;
        set(separator);
    }
    ~DecimalSeparator()
    {
        set(m_previous);
        RegCloseKey(m_key);
    }

private:
    void set(const std::wstring& separator)
    {
        // The size of a REG_SZ counts bytes and includes the terminating zero: a one-character
        // separator takes (1 + 1) * 2 = 4 bytes.
        RegSetValueExW(m_key, L"sDecimal", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(separator.c_str()),
                       DWORD((separator.size() + 1) * sizeof(wchar_t)));
        // Tells the windows that are already open that the regional settings changed. The timeout
        // of 2 s and SMTO_ABORTIFHUNG keep a window that does not answer from blocking the test.
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, LPARAM(L"intl"), SMTO_ABORTIFHUNG,
                            2000, nullptr);
    }

    HKEY m_key = nullptr;
    std::wstring m_previous = L".";
};

class Explanation : public Window
{
protected:
    // Opens the fee box's menu with `open` and chooses its last item but one,
    // 计算明细… (Up, Up, Enter; 批量计算… is last): whether the box came up. (Whether the item is
    // greyed, a menu of another process does not tell under wine: the test
    // in the program's own process reads it.)
    bool openMenu(const std::function<void()>& open)
    {
        // Wine's menu drops its highlight at a pointer motion over it, and
        // the X server's word of where the pointer was may come after Up:
        // Enter then closes the menu with nothing chosen, and only then is
        // the menu opened again.
        const auto menu = [this] { return window().windowOfClass(L"#32768"); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            open();
            if (!window().waitFor([&] { return menu() != nullptr; }))
                return false;
            window().key(VK_UP);
            window().key(VK_UP);
            window().key(VK_RETURN);
            if (window().waitFor([&] { return box() != nullptr; }))
                return true;
            if (menu() != nullptr) {
                window().key(VK_ESCAPE);
                window().waitFor([&] { return menu() == nullptr; });
            }
        }
        return false;
    }
    bool openByMenuKey()
    {
        return openMenu([this] {
            window().click(control(form::EdFuwufei));
            window().key(VK_APPS);
        });
    }

    HWND box() const { return window().windowOfClass(L"TExplanationForm"); }
    // The text of the box once it is open, its lines ended by LF as the
    // command line ends them; nothing if no box opened.
    std::optional<std::string> boxText() const
    {
        if (!window().waitFor([&] { return box() != nullptr; }))
            return std::nullopt;
        std::wstring text = window().text(GetDlgItem(box(), TExplanationForm::kTextId));
        // An edit control separates lines with CR and LF, the expected text with LF alone; without
        // the CRs "a\r\nb" compares equal to "a\nb".
        std::erase(text, L'\r');
        return Utf8FromWide(text);
    }
    void closeBox(WORD key)
    {
        window().key(key);
        EXPECT_TRUE(window().waitFor([&] { return box() == nullptr; }));
    }

    // What zhongbiaofei-calc --explain prints for the scenario.
    static std::string explainedByTheCommandLine(const Scenario& s)
    {
        // The program and each argument are quoted, so that a path with blanks or an empty
        // argument still arrives as one argument.
        std::wstring commandLine = L"\"" + gCalculator + L"\"";
        for (const std::string& argument : ExplainArguments(s))
            commandLine += L" \"" + WideFromUtf8(argument) + L"\"";
        return OutputOf(commandLine);
    }

    void calculate(const wchar_t* price)
    {
        // Returns without waiting for a result: the caller has to wait for the fee or for a
        // message, depending on the price it gave.
        window().replaceText(control(form::EdZhongbiaojia), price);
        window().click(control(form::BtJisuan));
    }

    // Presses the open box's 复制 while this test holds the clipboard for
    // `held`, as another program may: what the clipboard then holds, its
    // lines ended by LF.
    std::optional<std::string>
    copiedByTheButton(std::chrono::milliseconds held = std::chrono::milliseconds(0))
    {
        // Taken before the click and before the clipboard is held, so whatever the button puts
        // there counts as newer.
        const DWORD before = GetClipboardSequenceNumber();
        const bool holding = held.count() > 0;
        if (holding) {
            EXPECT_TRUE(OpenClipboard(nullptr));
        }
        // The click is only sent, not waited for, so with a hold the program meets a clipboard
        // that this process has open and has to try again. It is closed before clipboardTextAfter,
        // which needs to open it itself.
        window().click(GetDlgItem(box(), TExplanationForm::kCopyId));
        if (holding) {
            std::this_thread::sleep_for(held);
            CloseClipboard();
        }
        std::optional<std::wstring> copied = window().clipboardTextAfter(before);
        if (!copied)
            return std::nullopt;
        std::erase(*copied, L'\r');
        return Utf8FromWide(*copied);
    }
};

// A discount, a foreign currency, 元 as the unit: the box shows what the
// command line explains for the same choices.
TEST_F(Explanation, TheBoxShowsWhatTheCommandLineExplains)
{
    using namespace form;
    int ran = 0;
    for (const Scenario& s : ReadScenarios(gScenarios)) {
        // Rows with another separator would need a restart under other regional settings, and rows
        // with a message leave no plain fee to explain, so both are left to the test of the whole
        // table.
        if (s.separator != "." || !s.message.empty())
            continue;
        SCOPED_TRACE("tests/scenarios.tsv line " + std::to_string(s.line) + ": " + s.price);
        ++ran;
        // 清零 puts the fee back to 0, so the wait below cannot be satisfied by the previous row's
        // result when two rows have the same fee.
        window().click(control(BtQinlin));
        enterScenario(s);
        window().click(control(BtJisuan));
        ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == WideFromUtf8(s.fee); }));
        ASSERT_TRUE(openByMenuKey());
        EXPECT_EQ(boxText(), explainedByTheCommandLine(s));
        EXPECT_EQ(window().text(box()), WideFromUtf8(kApplicationTitle));
        closeBox(VK_ESCAPE);
    }
    // Guards the filter above: if the table changed so that hardly any row passed it, the test
    // would otherwise succeed without comparing anything.
    EXPECT_GT(ran, 3);
}

TEST_F(Explanation, EveryWayToOpenAndCloseItCopyAndTheFocusComesBack)
{
    using namespace form;
    calculate(L"100");
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"1.5"; }));
    // A right click, the Menu key and Shift+F10. Each is combined with both closing keys, which
    // makes six rounds, and every round has to end with the focus in the fee box again.
    const std::function<void()> opens[] = {
        [this] { window().click(control(EdFuwufei), true); },
        [this] {
            window().click(control(EdFuwufei));
            window().key(VK_APPS);
        },
        [this] {
            window().click(control(EdFuwufei));
            window().key(VK_F10, true);
        },
    };
    const WORD closes[] = {VK_RETURN, VK_ESCAPE};
    for (std::size_t o = 0; o < std::size(opens); ++o) {
        for (const WORD close : closes) {
            SCOPED_TRACE("way to open " + std::to_string(o) + ", key " + std::to_string(close));
            ASSERT_TRUE(openMenu(opens[o]));
            const std::optional<std::string> text = boxText();
            ASSERT_TRUE(text);
            // The end of the text is checked in figures and in words: 1.5 万元 are 1.5 * 10,000 =
            // 15,000 元, hence 壹万伍仟元整.
            EXPECT_TRUE(text->ends_with("应收服务费：1.5 万元\n大写：人民币壹万伍仟元整\n"))
                << *text;
            EXPECT_FALSE(enabled(window().form())) << "the window is disabled under the box";
            closeBox(close);
            EXPECT_TRUE(window().waitFor([&] { return window().focus() == control(EdFuwufei); }));
            EXPECT_TRUE(enabled(window().form()));
        }
    }

    // 复制: the whole text, as the box shows it, on the clipboard.
    ASSERT_TRUE(openByMenuKey());
    const std::optional<std::string> text = boxText();
    ASSERT_TRUE(text);
    // With no holding time given, the clipboard is free when the button is pressed. The wait for
    // the copy behind this fixture follows in a test of its own.
    EXPECT_EQ(copiedByTheButton(), text);
    // The button keeps the box open; the close button closes it.
    EXPECT_NE(box(), nullptr);
    window().click(GetDlgItem(box(), IDOK));
    EXPECT_TRUE(window().waitFor([&] { return box() == nullptr; }));
}

// Enter presses the focused button: 复制, reached by Tab, copies and the box
// stays, its default border on 复制 as in a dialog; 关闭 closes.
TEST_F(Explanation, EnterPressesTheFocusedButton)
{
    calculate(L"100");
    ASSERT_TRUE(window().waitFor([&] { return text(form::EdFuwufei) == L"1.5"; }));
    ASSERT_TRUE(openByMenuKey());
    const std::optional<std::string> shown = boxText();
    ASSERT_TRUE(shown);
    const HWND copy = GetDlgItem(box(), TExplanationForm::kCopyId);
    const HWND close = GetDlgItem(box(), IDOK);
    // The button type is a number in the low bits, and other types share the bit of
    // BS_DEFPUSHBUTTON, so the whole type field is compared.
    const auto isDefault = [](HWND button) {
        return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_TRUE(isDefault(close));
    window().key(VK_TAB);
    ASSERT_TRUE(window().waitFor([&] { return window().focus() == copy; }));
    // Both buttons are looked at, because the border has to move: a second default button left
    // behind would mislead the user about what Enter does.
    EXPECT_TRUE(window().waitFor([&] { return isDefault(copy) && !isDefault(close); }));
    const DWORD before = GetClipboardSequenceNumber();
    window().key(VK_RETURN);
    std::optional<std::wstring> copied = window().clipboardTextAfter(before);
    ASSERT_TRUE(copied);
    std::erase(*copied, L'\r');
    EXPECT_EQ(Utf8FromWide(*copied), shown);
    EXPECT_NE(box(), nullptr) << "the box stays open";
    // One more Tab goes on from 复制 to 关闭, and the border has to follow, so that the Enter sent by
    // closeBox presses 关闭 and does not copy again.
    window().key(VK_TAB);
    ASSERT_TRUE(window().waitFor([&] { return window().focus() == close; }));
    EXPECT_TRUE(window().waitFor([&] { return isDefault(close) && !isDefault(copy); }));
    closeBox(VK_RETURN);
}

// With the main window at any edge of the screen, partly beyond it, the box
// opens wholly inside the work area; a calculation in dollars with a discount
// shows every line whole, without a scroll bar.
TEST_F(Explanation, InsideTheWorkAreaAndEveryLineWhole)
{
    using namespace form;
    choose(RdHuobi, "美元");
    choose(RdYouhui, "优惠");
    calculate(L"12345.678");
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"70.117530192"; }))
        << testing::PrintToString(text(EdFuwufei)) << " " << (window().messageBox() != nullptr);
    // The work area is the screen without the task bar, so the box may not cover the bar either.
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer {};
    GetWindowRect(window().form(), &outer);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // Beyond the right edge, the left, the bottom and the top in turn. With a width of 300 and a
    // work area ending at 1024, the first place is x = 924, so 200 of the 300 pixels lie outside.
    const POINT places[] = {{work.right - width / 3, 40},
                            {work.left - 2 * width / 3, 40},
                            {200, work.bottom - height / 4},
                            {200, work.top - height / 2}};
    for (const POINT place : places) {
        SCOPED_TRACE("the window at " + std::to_string(place.x) + ", " + std::to_string(place.y));
        // The fee box focused where it can be clicked, then the window
        // moved and the menu opened from the keyboard.
        SetWindowPos(window().form(), nullptr, outer.left, outer.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window().click(control(EdFuwufei));
        ASSERT_TRUE(window().waitFor([&] { return window().focus() == control(EdFuwufei); }));
        SetWindowPos(window().form(), nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Opened by the key alone, since at some of these places the fee box may lie off the
        // screen where no click reaches it. The focus set before the move is what directs the key
        // to it.
        ASSERT_TRUE(openMenu([this] { window().key(VK_APPS); }));
        ASSERT_TRUE(boxText());
        RECT shown {};
        GetWindowRect(box(), &shown);
        EXPECT_GE(shown.left, work.left);
        EXPECT_GE(shown.top, work.top);
        EXPECT_LE(shown.right, work.right);
        EXPECT_LE(shown.bottom, work.bottom);
        const LONG style = GetWindowLongW(GetDlgItem(box(), TExplanationForm::kTextId), GWL_STYLE);
        // A bar would mean that a line is wider, or the text taller, than the box gives room for;
        // the long fee above makes the lines long enough to show it.
        EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0) << "every line whole";
        closeBox(VK_ESCAPE);
    }
}

// A clipboard manager reads what was copied, holding the clipboard for a
// moment: a copy made meanwhile waits for it, and is not lost.
TEST_F(Explanation, TheCopyWaitsForAClipboardThatAnotherProgramHolds)
{
    calculate(L"100");
    ASSERT_TRUE(window().waitFor([&] { return text(form::EdFuwufei) == L"1.5"; }));
    ASSERT_TRUE(openByMenuKey());
    const std::optional<std::string> text = boxText();
    ASSERT_TRUE(text);
    // The clipboard is held for 300 ms after the click. The copy still has to arrive whole, so the
    // program must keep trying and not give up at its first failure.
    EXPECT_EQ(copiedByTheButton(std::chrono::milliseconds(300)), text);
    closeBox(VK_ESCAPE);
}

TEST_F(Explanation, AMessageWithoutAFeeLeavesTheLastExplanation)
{
    using namespace form;
    calculate(L"500");
    ASSERT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }));
    ASSERT_TRUE(openByMenuKey());
    // Kept to compare with the text after the failed calculation: the explanation belongs to the
    // last fee, and that fee is still in its box.
    const std::optional<std::string> before = boxText();
    closeBox(VK_ESCAPE);
    calculate(L"abc");
    EXPECT_EQ(dismissMessageBox(), WideFromUtf8(kPriceMessage));
    ASSERT_TRUE(openByMenuKey());
    EXPECT_EQ(boxText(), before);
    closeBox(VK_ESCAPE);
}

// A paste puts in the number a spreadsheet cell means: every row of the table
// of pastes under its decimal separator, into each edit box by Ctrl+V, one
// step of the edit box's undo (Ctrl+Z gives back what it held).
TEST_F(Window, APastePutsTheNumberACellMeans)
{
    using namespace form;
    const std::string pastedCells =
        gScenarios.substr(0, gScenarios.find_last_of("/\\") + 1) + "pasted_cells.tsv";
    const std::vector<PastedCell> rows = ReadPastedCells(pastedCells);
    for (const char decimalSeparator : {',', '.'}) {
        // The program reads the regional settings as it starts.
        const DecimalSeparator separator(std::wstring(1, wchar_t(decimalSeparator)));
        restartWindow();
        window().click(window().radioItem(RdHuobi, 1));
        window().click(window().radioItem(RdYouhui, 1));
        const std::pair<const char*, Control> edits[] = {
            {"price", EdZhongbiaojia}, {"rate", EdHuilv}, {"discount", EdDiscount}};
        for (const int unit : {0, 1}) {
            window().click(window().radioItem(RadioGroup1, unit));
            for (const PastedCell& row : rows) {
                if (row.separator != decimalSeparator)
                    continue;
                SCOPED_TRACE("pasted_cells.tsv line " + std::to_string(row.line) + ", unit " +
                             std::to_string(unit));
                for (const auto& [name, edit] : edits) {
                    if (!row.appliesTo(name, unit))
                        continue;
                    window().replaceText(control(edit), L"1200");
                    ASSERT_TRUE(window().waitFor([&] { return text(edit) == L"1200"; }));
                    // Selected by keys, which come in order with the paste's.
                    window().key(VK_HOME);
                    window().key(VK_END, true);
                    ASSERT_TRUE(WindowDriver::setClipboardText(WideFromUtf8(row.pasted)));
                    window().key('V', false, true);
                    EXPECT_TRUE(window().waitFor([&] {
                        return text(edit) == WideFromUtf8(row.box);
                    })) << testing::PrintToString(text(edit));
                    window().key('Z', false, true);
                    EXPECT_TRUE(window().waitFor([&] { return text(edit) == L"1200"; }))
                        << testing::PrintToString(text(edit));
                }
            }
        }
    }
    // A cell's number is calculated as typed.
    window().click(window().radioItem(RdHuobi, 0));
    window().click(window().radioItem(RdYouhui, 0));
    window().replaceText(control(EdZhongbiaojia), L"0");
    ASSERT_TRUE(window().waitFor([&] { return text(EdZhongbiaojia) == L"0"; }));
    window().key(VK_HOME);
    window().key(VK_END, true);
    ASSERT_TRUE(WindowDriver::setClipboardText(L"￥500\t600\r\n"));
    window().key('V', false, true);
    window().click(control(BtJisuan));
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }));
    EXPECT_EQ(window().messageBox(), nullptr);
}

// A plain TEST without the fixture, because a new program is started for each way and the way
// itself has to end it.
TEST(WindowEnd, AltF4AndTheSystemMenusCloseEndTheProgramWithZero)
{
    const struct
    {
        const char* way;
        std::function<void(WindowDriver& window)> close;
    } ways[] = {
        {"Alt+F4", [](WindowDriver& window) { window.key(VK_F4, false, false, true); }},
        {"the system menu's Close",
         [](WindowDriver& window) { PostMessageW(window.form(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        WindowDriver window(gProgram);
        way.close(window);
        // waitForExit ends a program that does not end by itself and returns -1, so a window that
        // ignores the command fails here and does not hang the test.
        EXPECT_EQ(window.waitForExit(), 0u) << way.way;
    }
}

// Longer than an edit control takes by default (32,767 characters). Not a
// megabyte: wine's edit control takes time that grows with the square of the
// text (4 s for 40,000 characters here, most of an hour for a megabyte).
TEST_F(Window, ALongTextPastedArrivesWhole)
{
    // 40,003 characters, but as a number still 500: the zeros in front add nothing, so the fee can
    // be checked against the familiar 5.9.
    const std::wstring pasted = std::wstring(40000, L'0') + L"500";
    ASSERT_TRUE(WindowDriver::setClipboardText(pasted));

    const HWND price = control(form::EdZhongbiaojia);
    window().key('V', false, true); // over the selected "0"
    // Polls the length only, which is cheap; the long text itself is fetched once, after it has
    // arrived.
    ASSERT_TRUE(window().waitFor(
        [&] { return SendMessageW(price, WM_GETTEXTLENGTH, 0, 0) == LRESULT(pasted.size()); }));
    EXPECT_EQ(window().text(price), pasted);
    window().click(control(form::BtJisuan));
    EXPECT_TRUE(window().waitFor([&] { return text(form::EdFuwufei) == L"5.9"; }));
}

TEST_F(Window, TheNoticeBoxAndEveryWayOfDismissingIt)
{
    using namespace form;
    // The fixture has already started a calculator before this line, so it is restarted after
    // Notepad has opened. That order makes Notepad the next window in line for the activation.
    const Bystander notepad;
    restartWindow(); // in front of Notepad
    window().replaceText(control(EdZhongbiaojia), L"abc");
    const struct
    {
        const char* way;
        std::function<void(HWND box)> dismiss;
    } ways[] = {
        {"Enter", [&](HWND) { window().key(VK_RETURN); }},
        {"Space", [&](HWND) { window().key(VK_SPACE); }},
        {"Escape", [&](HWND) { window().key(VK_ESCAPE); }},
        {"the close box", [&](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [&](HWND) { window().key(VK_F4, false, false, true); }},
    };
    for (const auto& way : ways) {
        window().click(control(BtJisuan));
        HWND box = nullptr;
        // The price stays abc through all five rounds, so each click brings up the same notice and
        // only the way of dismissing it differs.
        ASSERT_TRUE(window().waitFor([&] { return (box = window().messageBox()) != nullptr; }))
            << way.way;
        EXPECT_EQ(window().text(box), WideFromUtf8(std::string(kApplicationTitle)));
        EXPECT_EQ(window().messageBoxText(box), WideFromUtf8(std::string(kPriceMessage)));
        EXPECT_EQ(window().text(GetDlgItem(box, IDOK)), L"OK");
        // An icon in a message box is a static control without text, so looking for one with an
        // empty caption and finding nothing shows that there is none.
        EXPECT_EQ(FindWindowExW(box, nullptr, L"STATIC", L""), nullptr) << "no icon";
        const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
        EXPECT_EQ(style & WS_SYSMENU, WS_SYSMENU) << "a close box";
        RECT rect;
        GetWindowRect(box, &rect);
        // The integer divisions can cost a pixel: a box 301 wide at 361 on a screen of 1024 gives
        // (361 + 662) / 2 = 511 against 512. Hence the tolerance of 1.
        EXPECT_LE(std::abs((rect.left + rect.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
        EXPECT_LE(std::abs((rect.top + rect.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
        EXPECT_FALSE(enabled(window().form())) << "the window takes no input while the box is open";
        // Keys go to the foreground window, so the box has to be there before it is dismissed, or
        // they would reach another window.
        ASSERT_TRUE(window().waitFor([&] { return GetForegroundWindow() == box; }));
        way.dismiss(box);
        ASSERT_TRUE(window().waitFor([&] { return window().messageBox() == nullptr; })) << way.way;
        EXPECT_TRUE(window().waitFor([&] { return enabled(window().form()); })) << way.way;
        // The owner has to be enabled before the box goes away, or Windows would activate Notepad
        // instead. The enabled state, the foreground and the focus are checked one by one to show
        // which of them failed.
        EXPECT_TRUE(window().waitFor([&] { return GetForegroundWindow() == window().form(); }))
            << way.way << ": the calculator stays in front";
        EXPECT_TRUE(window().waitFor([&] { return window().focus() == control(BtJisuan); }))
            << way.way << ": the focus comes back";
        EXPECT_EQ(text(EdFuwufei), L"0");
    }
}

TEST_F(Window, TheErrorReportDisablesTheWindowAndTheFocusComesBack)
{
    using namespace form;
    const Bystander notepad;
    restartWindow(); // in front of Notepad
    window().type(L"1e305");
    // 计算 is reached and pressed by keys here, so the focus that has to come back is one that no
    // mouse click has set.
    pressTab(true, item(RadioGroup1, 1));
    pressTab(true, control(BtQinlin));
    pressTab(true, control(BtJisuan));
    window().key(VK_RETURN);
    HWND box = nullptr;
    ASSERT_TRUE(window().waitFor([&] { return (box = window().messageBox()) != nullptr; }));
    EXPECT_EQ(window().text(box), WideFromUtf8(std::string(kApplicationTitle)));
    EXPECT_EQ(window().messageBoxText(box), WideFromUtf8(WithPeriod(EOverflow().what())));
    EXPECT_FALSE(enabled(window().form())) << "the window takes no input while the report is open";
    window().key(VK_RETURN);
    ASSERT_TRUE(window().waitFor([&] { return window().messageBox() == nullptr; }));
    EXPECT_TRUE(window().waitFor([&] { return enabled(window().form()); }));
    EXPECT_TRUE(window().waitFor([&] { return GetForegroundWindow() == window().form(); }))
        << "the calculator stays in front";
    EXPECT_TRUE(window().waitFor([&] { return window().focus() == control(BtJisuan); }))
        << "the focus comes back to where it was";
    EXPECT_EQ(text(EdFuwufei), L"0");
    // An ordinary calculation afterwards shows that the error was only reported and left the
    // program fit for use.
    window().replaceText(control(EdZhongbiaojia), L"500");
    window().click(control(BtJisuan));
    EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == L"5.9"; }))
        << "the program goes on";
}

TEST_F(Window, TheEndOfTheSessionEndsTheProgram)
{
    // The messages are sent in the order in which Windows ends a session: first the question,
    // which TRUE agrees to, then the notice that it really ends. No real session is touched.
    EXPECT_EQ(SendMessageW(window().form(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendMessageW(window().form(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // TearDown expects exit code 0.
}

// One button on the task bar, the application's, with its title; minimising
// goes to it, and the button brings the window back and closes it.
TEST_F(Window, OneTaskBarButtonCarriesTheTitle)
{
    const HWND application = window().application();
    const HWND form = window().form();
    // The task bar belongs to another process and learns of the window a little later, so its list
    // is awaited before it is compared.
    ASSERT_TRUE(window().waitFor([&] { return !window().taskBarWindows().empty(); }));
    EXPECT_EQ(window().taskBarWindows(), std::vector<HWND> {application})
        << "the main window has no button of its own";
    EXPECT_EQ(window().text(application), WideFromUtf8(std::string(kApplicationTitle)));
    EXPECT_EQ(window().text(form), std::wstring(form::kForm.caption));
    RECT rect;
    GetWindowRect(application, &rect);
    // The application's window exists for its button and its title; with no width and no height it
    // cannot be seen itself.
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);

    // Moves the focus to 清零, away from the price box where it starts, so that its return after
    // restoring cannot be confused with the focus of a fresh start.
    pressTab(true, item(form::RadioGroup1, 1));
    pressTab(true, control(form::BtQinlin));
    PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Minimising the form turns the application's window into an icon and hides the form, which is
    // not itself minimised. Both are awaited, as they need not happen at the same moment.
    ASSERT_TRUE(window().waitFor([&] { return IsIconic(application) && !IsWindowVisible(form); }));
    EXPECT_EQ(window().taskBarWindows(), std::vector<HWND> {application});

    // A click on the button (posted: the task bar is another program's).
    PostMessageW(window().taskBarButton(application), BM_CLICK, 0, 0);
    ASSERT_TRUE(window().waitFor([&] { return IsWindowVisible(form) && !IsIconic(application); }));
    EXPECT_FALSE(IsIconic(form));
    EXPECT_TRUE(window().waitFor([&] { return window().focus() == control(form::BtQinlin); }))
        << "the focus comes back to where it was";

    // Close on the button's menu.
    PostMessageW(application, WM_SYSCOMMAND, SC_CLOSE, 0);
    // TearDown calls close() after this and gets the same exit code again, since the process has
    // already ended.
    EXPECT_EQ(window().waitForExit(), 0u);
}

// A thousand notices and a thousand error reports in a row, each dismissed
// with its button: the program's windows are as many as before, and its
// peak memory stays where the first ones left it.
TEST_F(Window, AThousandBoxesLeaveNoWindowAndNoMemoryBehind)
{
    using namespace form;
    const HWND price = control(EdZhongbiaojia);
    const auto boxes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            PostMessageW(control(BtJisuan), BM_CLICK, 0, 0);
            HWND box = nullptr;
            ASSERT_TRUE(window().waitFor([&] { return (box = window().messageBox()) != nullptr; }))
                << "box " << i;
            PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            // Gone, not only hidden: a message box is destroyed a moment
            // after its owner is enabled again.
            ASSERT_TRUE(window().waitFor([&] {
                return !IsWindow(box) && enabled(window().form());
            })) << "box "
                << i;
        }
    };
    for (const char* kind : {"notice", "error report"}) {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "notice") {
            SendMessageW(price, WM_SETTEXT, 0, LPARAM(L"abc"));
        } else {
            SendMessageW(price, WM_SETTEXT, 0, LPARAM(L"1e305"));
            choose(RadioGroup1, "万元");
        }
        boxes(20);
        const int windows = window().windowCount();
        const std::size_t peak = window().peakWorkingSet();
        boxes(1000);
        EXPECT_EQ(window().windowCount(), windows);
        std::printf("%s: peak working set %zu KiB after 20, %zu KiB after 1,020\n", kind,
                    peak / 1024, window().peakWorkingSet() / 1024);
        // A box left behind (its window, its texts, its font: some KiB) is
        // megabytes over 1,000 boxes; wine's own heap moves by some hundreds
        // of KiB from run to run (a run here: about 690 KiB).
        EXPECT_LE(window().peakWorkingSet(), peak + 2 * 1024 * 1024);
    }
    EXPECT_EQ(text(EdFuwufei), L"0");
}

// The show command of a shortcut: maximised and minimised are honoured, any
// other shows the window as designed. Minimised leaves only the task-bar
// button, which brings the window back as designed.
TEST(WindowStart, TheShowCommandOfTheStart)
{
    // One row for each show command, with the state the window has to start in. Of the two
    // minimising commands only SW_SHOWMINNOACTIVE is expected to start minimised; SW_SHOWMINIMIZED
    // and SW_HIDE show the window as designed, like no command.
    const struct
    {
        std::optional<WORD> command;
        bool maximized, minimized;
    } rows[] = {{SW_SHOWMAXIMIZED, true, false},
                {SW_SHOWMINNOACTIVE, false, true},
                {SW_SHOWMINIMIZED, false, false},
                {SW_HIDE, false, false},
                {std::nullopt, false, false}};
    for (const auto& row : rows) {
        const std::string name = row.command ? std::to_string(*row.command) : "none";
        WindowDriver window(gProgram, row.command);
        EXPECT_TRUE(IsWindowVisible(window.application())) << name;
        EXPECT_EQ(IsIconic(window.application()) != FALSE, row.minimized) << name;
        // A minimised start is the same state as after minimising by hand: the application's
        // window is the icon and the form is hidden, which is why the form itself is never iconic
        // here.
        EXPECT_EQ(IsWindowVisible(window.form()) != FALSE, !row.minimized) << name;
        EXPECT_EQ(IsZoomed(window.form()) != FALSE, row.maximized) << name;
        EXPECT_FALSE(IsIconic(window.form())) << name;
        if (row.minimized) {
            PostMessageW(window.application(), WM_SYSCOMMAND, SC_RESTORE, 0);
            EXPECT_TRUE(window.waitFor([&] { return IsWindowVisible(window.form()) != FALSE; }))
                << name;
        }
        // A maximised window fills the screen, so only the others are held against the designed
        // place. The minimised one has been restored by now and has to match as well.
        if (!row.maximized) {
            RECT outer;
            GetWindowRect(window.form(), &outer);
            EXPECT_EQ(describe(outer), describe(outerInForm())) << name;
        }
        const HWND price = window.control(form::EdZhongbiaojia);
        EXPECT_TRUE(window.waitFor([&] { return window.focus() == price; })) << name;
        EXPECT_EQ(window.selection(price), std::make_pair(0, 1)) << name;
        EXPECT_EQ(window.close(), 0u) << name;
    }
}

TEST(WindowStart, AtOtherSettingsTheControlsScaleAndTheWindowStays)
{
    for (const int dotsPerInch : {120, 144}) {
        // Declared before the driver, so the registry holds the setting when the program starts
        // and is put back only after the driver is gone.
        const DotsPerInch setting(dotsPerInch);
        WindowDriver window(gProgram);
        RECT outer;
        GetWindowRect(window.form(), &outer);
        // The frame keeps its size in pixels while the controls grow by 120 / 96 = 1.25 or 144 /
        // 96 = 1.5, which is what makes both scroll bars necessary below.
        EXPECT_EQ(describe(outer), describe(outerInForm()))
            << dotsPerInch << ": the window's place and size stay";
        for (int i = 0; i < form::kControlCount; ++i) {
            const form::Control c = form::Control(i);
            if (kControls[i].autoSize)
                expectLabelHoldsCaption(window, c, dotsPerInch);
            else
                EXPECT_EQ(describe(window.place(window.control(c))),
                          describe(placeInForm(c, dotsPerInch)))
                    << dotsPerInch << " "
                    << testing::PrintToString(std::wstring(kControls[i].name));
        }
        const LONG_PTR style = GetWindowLongPtrW(window.form(), GWL_STYLE);
        EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL)
            << dotsPerInch << ": the client area scrolls: the controls no longer fit";
        EXPECT_EQ(window.close(), 0u);
    }
}

// The colours of a column of the screen, from `top` up to `bottom`.
std::vector<COLORREF> screenColumn(int x, int top, int bottom)
{
    const HDC screen = GetDC(nullptr);
    std::vector<COLORREF> colours;
    for (int y = top; y < bottom; ++y)
        colours.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return colours;
}

// An edit box shows whole over a label that reaches under it: its left border
// column looks the same in the rows the label meets as in those it does not
// (its bottom row, a corner of the sunken edge, left out), at every setting.
TEST(WindowStart, NoLabelPaintsOverAnEditBox)
{
    for (const int dotsPerInch : {96, 120, 144}) {
        const DotsPerInch setting(dotsPerInch);
        WindowDriver window(gProgram);
        // The focus on a radio item, so that no caret blinks into the capture.
        window.key(VK_TAB);
        ASSERT_TRUE(
            window.waitFor([&] { return window.focus() != window.control(form::EdZhongbiaojia); }));
        RedrawWindow(window.form(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        int overlaps = 0;
        for (int l = 0; l < form::kControlCount; ++l) {
            if (kControls[l].kind != ControlKind::Label)
                continue;
            RECT label {};
            GetWindowRect(window.control(form::Control(l)), &label);
            for (int e = 0; e < form::kControlCount; ++e) {
                RECT edit {}, overlap {};
                GetWindowRect(window.control(form::Control(e)), &edit);
                if (kControls[e].kind != ControlKind::Edit ||
                    !IntersectRect(&overlap, &label, &edit))
                    continue;
                ++overlaps;
                const std::string name = std::to_string(dotsPerInch) + " " +
                    testing::PrintToString(std::wstring(kControls[l].name)) + " over " +
                    testing::PrintToString(std::wstring(kControls[e].name));
                const int bottom = edit.bottom - 1;
                ASSERT_TRUE(label.top > edit.top || label.bottom < bottom) << name;
                const auto met = [&](int y) { return y >= label.top && y < label.bottom; };
                std::vector<COLORREF> column;
                const auto whole = [&] {
                    column = screenColumn(edit.left, edit.top, bottom);
                    for (int y = edit.top; y < bottom; ++y) {
                        if (!met(y))
                            continue;
                        for (int other = edit.top; other < bottom; ++other) {
                            if (!met(other) &&
                                column[std::size_t(other - edit.top)] !=
                                    column[std::size_t(y - edit.top)])
                                return false;
                        }
                    }
                    return true;
                };
                EXPECT_TRUE(window.waitFor(whole)) << name;
            }
        }
        EXPECT_GT(overlaps, 0) << dotsPerInch
                               << ": the form has a label reaching under an edit box";
        EXPECT_EQ(window.close(), 0u);
    }
}

TEST_F(Window, EveryScenarioOfTheTable)
{
    using namespace form;
    // Stays empty while the rows use the full stop, and otherwise lives on over all following rows
    // with the same separator, so the program is restarted only where the separator changes.
    std::unique_ptr<DecimalSeparator> separator;
    std::string separatorSet = ".";
    for (const Scenario& s : ReadScenarios(gScenarios)) {
        SCOPED_TRACE("tests/scenarios.tsv line " + std::to_string(s.line) + ": " + s.price);
        if (s.separator != separatorSet) {
            // The old object has to go first. If the new one were built before that, it would take
            // the old separator for the user's own, and the old one's destructor would then
            // overwrite the new setting.
            separator.reset();
            separator = std::make_unique<DecimalSeparator>(WideFromUtf8(s.separator));
            separatorSet = s.separator;
            restartWindow();
        }
        window().click(control(BtQinlin));
        enterScenario(s);
        window().click(control(BtJisuan));
        if (!s.message.empty()) {
            EXPECT_EQ(dismissMessageBox(), WideFromUtf8(s.message));
        }
        // A row without a fee expects the 0 that 清零 put there at the start of the row, so a
        // message has to leave the box untouched.
        const std::wstring fee = s.fee.empty() ? L"0" : WideFromUtf8(s.fee);
        EXPECT_TRUE(window().waitFor([&] { return text(EdFuwufei) == fee; }))
            << "fee box " << testing::PrintToString(text(EdFuwufei));
        EXPECT_EQ(window().messageBox(), nullptr);
        // A box that comes up late would disable the window and keep the marker from arriving, so
        // waiting for the marker gives an unexpected message the time to show.
        if (s.message.empty())
            afterEarlierKeys(); // no box came up in the meantime
        EXPECT_EQ(window().messageBox(), nullptr) << "an unexpected message box";
        // Closes a box that should not be there, after the failure is recorded, so that it does
        // not block the rows that follow.
        if (window().messageBox())
            dismissMessageBox();
    }
}

// 批量计算 as a user on Windows does it: the item of a box's menu, the
// system's open and save dialogs typed into, the notice read, the answer
// compared with the command line's for the same sheet and choices.
class Batch : public Window
{
protected:
    Batch()
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"zhongbiaofei-batch-" +
            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
        std::filesystem::create_directories(m_folder);
    }
    ~Batch() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::wstring path(const std::wstring& name) const { return m_folder + L"\\" + name; }
    static void writeFile(const std::wstring& path, std::string_view bytes)
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }
    static std::optional<std::string> readFile(const std::wstring& path)
    {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        if (!file)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The files in the folder, by name: nothing left behind.
    std::vector<std::wstring> files() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Chooses 批量计算…, the last item of `box`'s menu (Up, Enter).
    void chooseBatchItem(form::Control box)
    {
        const auto menu = [this] { return window().windowOfClass(L"#32768"); };
        window().click(control(box), true);
        ASSERT_TRUE(window().waitFor([&] { return menu() != nullptr; }));
        window().key(VK_UP);
        window().key(VK_RETURN);
    }

    // The file dialog titled `title` once it is open.
    HWND fileDialog(const wchar_t* title) const
    {
        HWND dialog = nullptr;
        window().waitFor([&] {
            dialog = window().windowOfClass(L"#32770");
            return dialog && window().text(dialog) == title;
        });
        return dialog && window().text(dialog) == title ? dialog : nullptr;
    }
    // The dialog's file name box (the explorer dialog's combo box, or its edit).
    static HWND nameBox(HWND dialog)
    {
        const HWND combo = GetDlgItem(dialog, 0x47C); // cmb13
        return combo ? combo : GetDlgItem(dialog, 0x480); // edt1
    }
    // The box that `dialog` has open over it, or nullptr.
    static HWND boxOver(HWND dialog)
    {
        struct Search
        {
            HWND dialog, box = nullptr;
        } search {dialog};
        EnumWindows(
            [](HWND window, LPARAM parameter) {
                auto& s = *reinterpret_cast<Search*>(parameter);
                if (GetWindow(window, GW_OWNER) == s.dialog && IsWindowVisible(window))
                    s.box = window;
                return s.box ? FALSE : TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.box;
    }
    // Types `file` as the file name and presses the dialog's OK button; with
    // `replacing`, answers 是 when the dialog asks whether to replace the file.
    void answerDialog(HWND dialog, const std::wstring& file, bool replacing = false)
    {
        SendMessageW(nameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        if (replacing) {
            HWND ask = nullptr;
            ASSERT_TRUE(window().waitFor([&] { return (ask = boxOver(dialog)) != nullptr; }))
                << "no question whether to replace the file";
            PostMessageW(ask, WM_COMMAND, IDYES, 0);
        }
        ASSERT_TRUE(
            window().waitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    }

    // The sheet chosen through the menu of `box`, its answer saved as
    // `answer` (`replacing` a file that is there): the name the save dialog
    // proposed.
    std::wstring answerThroughMenu(form::Control box, const std::wstring& sheet,
                                   const std::wstring& answer, bool replacing = false)
    {
        chooseBatchItem(box);
        const HWND open = fileDialog(L"批量计算");
        if (!open)
            return L"(no open dialog)";
        answerDialog(open, sheet);
        const HWND save = fileDialog(L"保存计算结果");
        if (!save)
            return L"(no save dialog)";
        const std::wstring proposed = window().text(nameBox(save));
        answerDialog(save, answer, replacing);
        return proposed;
    }

    std::string answerOfTheCommandLine(const std::wstring& sheet, const std::wstring& options)
    {
        return OutputOf(L"\"" + gCalculator + L"\" --csv \"" + sheet + L"\" " + options);
    }

private:
    std::wstring m_folder;
};

TEST_F(Batch, TheSheetChosenInTheMenuIsAnsweredWithTheWindowsChoices)
{
    choose(form::RdService, "工程招标");
    const std::wstring sheet = path(L"lots.csv"), answer = path(L"lots（服务费）.csv");
    writeFile(sheet, "中标价,备注\r\n500,甲\r\n\"12,345,678.90元\",乙\r\n");
    EXPECT_EQ(answerThroughMenu(form::EdZhongbiaojia, sheet, answer), L"lots（服务费）.csv");
    EXPECT_EQ(dismissMessageBox(),
              L"已计算 2 个项目，其中 0 个有提示，见“提示”列。结果已保存到 " + answer +
                  L"。表中没有服务类型列，按“工程招标”计算。");
    const std::optional<std::string> saved = readFile(answer);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, answerOfTheCommandLine(sheet, L"--type works"));
    EXPECT_NE(saved->find("500,甲,"), std::string::npos) << *saved;
    EXPECT_EQ(files(), (std::vector<std::wstring> {L"lots.csv", L"lots（服务费）.csv"}));
}

// A sheet the batch refuses: its refusal in the notice, and the file the
// user named left as it was.
TEST_F(Batch, ARefusedSheetLeavesTheOldAnswerWhole)
{
    const std::wstring sheet = path(L"notes.csv"), answer = path(L"old.csv");
    writeFile(sheet, "日期,备注\r\n2026-01-01,甲\r\n");
    writeFile(answer, "the old answer\r\n");
    answerThroughMenu(form::EdFuwufei, sheet, answer, true);
    EXPECT_EQ(dismissMessageBox(),
              L"前 32 条记录中没有含中标价列的表头；第 1 行是“日期”、“备注”；"
              L"请把中标价所在列的表头改为“中标价”");
    EXPECT_EQ(readFile(answer), "the old answer\r\n");
    EXPECT_EQ(files(), (std::vector<std::wstring> {L"notes.csv", L"old.csv"}));
}

// A workbook, which this build does not read, is refused as soon as it is
// chosen: no save dialog asks for an answer that cannot come.
TEST_F(Batch, AWorkbookIsRefusedBeforeItsAnswerIsAskedFor)
{
    // tests/scenarios.tsv lies beside the fixtures' folder.
    const std::filesystem::path workbook =
        std::filesystem::path(WindowsPath(gScenarios.c_str())).parent_path() / L"cli" /
        L"fixtures" / L"workbooks" / L"office.xlsx";
    const std::wstring sheet = path(L"三月.xlsx");
    std::filesystem::copy_file(workbook, std::filesystem::path(sheet));
    chooseBatchItem(form::EdZhongbiaojia);
    const HWND open = fileDialog(L"批量计算");
    ASSERT_TRUE(open);
    answerDialog(open, sheet);
    EXPECT_EQ(dismissMessageBox(),
              sheet + L"是电子表格工作簿，不是 CSV：请另存为“CSV（逗号分隔）”");
    EXPECT_EQ(files(), (std::vector<std::wstring> {L"三月.xlsx"}));
}

// A long sheet: the progress window from half a second on, counting the
// rows, and 取消 stops it with no file left.
TEST_F(Batch, TheProgressWindowCountsAndCancelLeavesNoFile)
{
    const std::wstring sheet = path(L"long.csv"), answer = path(L"long（服务费）.csv");
    std::string lots = "中标价\n";
    for (int i = 0; i < 20'000'000; ++i)
        lots += "1\n";
    writeFile(sheet, lots);
    answerThroughMenu(form::EdZhongbiaojia, sheet, answer);
    HWND progress = nullptr;
    ASSERT_TRUE(
        window().waitFor([&] { return (progress = window().windowOfClass(L"TProgressForm")); }));
    EXPECT_EQ(window().text(progress), L"批量计算");
    const HWND label = GetDlgItem(progress, 0xFFFF);
    EXPECT_TRUE(window().waitFor([&] {
        return window().text(label).starts_with(L"正在计算：已完成 ") &&
            window().text(label) != L"正在计算：已完成 0 行";
    })) << testing::PrintToString(window().text(label));
    // The window takes no input meanwhile.
    EXPECT_FALSE(IsWindowEnabled(window().form()));
    const HWND cancel = GetDlgItem(progress, IDCANCEL);
    EXPECT_EQ(window().text(cancel), L"取消");
    window().click(cancel);
    EXPECT_EQ(dismissMessageBox(), L"已取消：没有保存任何结果。");
    EXPECT_TRUE(IsWindowEnabled(window().form()));
    EXPECT_EQ(files(), (std::vector<std::wstring> {L"long.csv"}));
}

} // namespace

int main(int argc, char** argv)
{
    // GoogleTest takes its own options out of argv, so the count below sees only the program's
    // name and the three paths.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: %s PROGRAM.exe SCENARIOS.tsv ZHONGBIAOFEI_CALC.exe [GoogleTest options]\n",
            argv[0]);
        // RUN_ALL_TESTS returns 0 or 1, so this status tells a wrong call from a failed test.
        return 64;
    }
    // Needed because tests calculate expected fees in this process with CalculateFee; the window
    // and the command line run as processes of their own.
    FillFeeRates();
    gProgram = WindowsPath(argv[1]);
    gScenarios = argv[2];
    gCalculator = WindowsPath(argv[3]);
    return RUN_ALL_TESTS();
}
