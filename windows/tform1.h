// The main window on the Windows API: the inputs of one fee calculation, the
// fee box and the buttons "开始计算" and "清零". Its controls are the system's
// own edit boxes, buttons, radio buttons and labels, made from the control
// table that is generated from the Designer form common/zhongbiaofei.ui.
#pragma once

#include "fee/fee.h"
#include "windows/batch_flow.h"
#include "windows/edit_context_menu.h"
#include "windows/form_table.h"
#include "windows/input_method_switch.h"
#include "windows/scroller.h"
#include "windows/tradiogroup.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TForm1
{
public:
    // What the window asks of the application shell.
    struct Shell
    {
        std::function<void(HWND owner, std::string_view message)> showNotice;
        std::function<void(HWND owner, const std::exception& error)> reportError;
        // Minimises the whole program, as the window's minimise box asks.
        std::function<void()> minimize;
    };

    // A window owned by `owner`, the application's window.
    TForm1(HWND owner, Shell shell);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return m_window; }
    // The form's keys (Tab, Enter, Escape, the arrows in a radio group),
    // handled before the message is translated; false for any other message.
    bool handleKey(const MSG& message);

    // The calculation the controls ask for, as they stand.
    FeeRequest request() const;

    void FormCreate();
    void FormShow();
    void RdHuobiClick();
    void RdYouhuiClick();
    void BtQinlinClick();
    void BtJisuanClick();
    // 计算明细… of the fee box's menu: the box with the explanation of the
    // calculation whose fee the fee box shows.
    void ShowExplanation();
    // 批量计算… of the price and fee boxes' menus: a sheet chosen and answered.
    void ChooseSheet();
    // A file dropped on the window: the sheet answered as 批量计算… answers one.
    void SheetDropped(HDROP drop);

private:
    bool takeKey(const MSG& message);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(int dotsPerInch);
    // A label, button, edit box, group box or a radio group's box, as the
    // form describes it.
    HWND createControl(const form::ControlSpec& spec, form::Rect place, int id);
    void keepLabelsOffEditBoxes();
    void command(int id, int notification, HWND control);
    void radioItemClicked(form::Control group, int index);
    void moveFocus(bool backward);
    void moveInRadioGroup(form::Control group, int step);
    // The tab stop that stands for `control` (a group's selected item).
    HWND tabStop(form::Control control) const;
    int tabPosition(HWND focus) const;
    void focusAndSelect(HWND edit);
    void rememberFocus();

    HWND control(form::Control control) const { return m_controls[std::size_t(control)]; }
    TRadioGroup& radio(form::Control group) { return m_groups[std::size_t(group)]; }
    const TRadioGroup& radio(form::Control group) const { return m_groups[std::size_t(group)]; }

    Shell m_shell;
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    HWND m_lastFocus = nullptr;
    std::array<HWND, form::kControlCount> m_controls {};
    std::array<TRadioGroup, form::kControlCount> m_groups {}; // used for the radio groups only
    InputMethodSwitch m_inputMethod;
    Scroller m_scroller;
    // How the fee in the fee box was reached; none while it shows no calculation's fee.
    std::optional<std::string> m_explanation;
    std::unique_ptr<BatchFlow> m_batch;
    std::unique_ptr<EditContextMenu> m_priceBoxMenu;
    std::unique_ptr<EditContextMenu> m_feeBoxMenu;
};
