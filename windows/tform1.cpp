#include "windows/tform1.h"

#include "common/application_title.h"
#include "common/user_decimal_separator.h"
#include "common/windows/wide_text.h"
#include "lots/choices.h"
#include "windows/control_ids.h"
#include "windows/form_font.h"
#include "windows/other_windows_disabled.h"
#include "windows/paste_cell.h"
#include "windows/select_all.h"
#include "windows/texplanationform.h"
#include "windows/window_class.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

using form::Control;
using form::ControlKind;
using form::kControls;

constexpr wchar_t kWindowClass[] = L"TForm1";

void setText(HWND window, std::string_view utf8)
{
    SetWindowTextW(window, WideFromUtf8(utf8).c_str());
}

SIZE controlsExtent(int dotsPerInch)
{
    SIZE extent {};
    for (int i = 0; i < form::kControlCount; ++i) {
        const form::Rect place = form::ScaledTo(form::PlaceInWindow(kControls, i), dotsPerInch);
        extent.cx = std::max<LONG>(extent.cx, place.left + place.width);
        extent.cy = std::max<LONG>(extent.cy, place.top + place.height);
    }
    return extent;
}

} // namespace

TForm1::TForm1(HWND owner, Shell shell) : m_shell(std::move(shell))
{
    RegisterWindowClass(kWindowClass, &TForm1::windowProcedure, true);
    const form::FormSpec& spec = form::kForm;
    // No scroll bars to begin with: the scroller shows them when the
    // controls do not fit (a bar made and taken away again costs a frame
    // change of the hidden window).
    m_window =
        CreateWindowExW(0, kWindowClass, spec.caption, WS_OVERLAPPEDWINDOW, spec.left, spec.top,
                        spec.width, spec.height, owner, nullptr, GetModuleHandleW(nullptr), this);
    // The controls and the font scale with the screen's setting; the
    // window's place and outer size stay as designed.
    const int dotsPerInch = ScreenDotsPerInch();
    createControls(dotsPerInch);
    m_scroller.setExtent(controlsExtent(dotsPerInch));
    m_scroller.update(m_window);
    const auto unitIndex = [this] { return radio(form::RadioGroup1).itemIndex(); };
    PasteCells(control(form::EdZhongbiaojia), PasteBox::Price, unitIndex);
    PasteCells(control(form::EdHuilv), PasteBox::Rate, unitIndex);
    PasteCells(control(form::EdDiscount), PasteBox::Discount, unitIndex);
    for (const form::Control edit :
         {form::EdZhongbiaojia, form::EdFuwufei, form::EdHuilv, form::EdDiscount})
        SelectAllOnCtrlA(control(edit));
    m_batch = std::make_unique<BatchFlow>(BatchFlow::Window {
        m_window, [this] { return WindowChoices(request()); },
        [this](std::string_view message) { m_shell.showNotice(m_window, message); }});
    const EditContextMenu::Item batch {WideFromUtf8(kBatchItem), [] { return true; },
                                       [this] { ChooseSheet(); }};
    m_priceBoxMenu =
        std::make_unique<EditContextMenu>(control(form::EdZhongbiaojia), std::vector {batch});
    m_feeBoxMenu = std::make_unique<EditContextMenu>(
        control(form::EdFuwufei),
        std::vector {EditContextMenu::Item {WideFromUtf8(kExplanationItem),
                                            [this] { return m_explanation.has_value(); },
                                            [this] { ShowExplanation(); }},
                     batch});
    DragAcceptFiles(m_window, TRUE);
    FormCreate();
}

TForm1::~TForm1()
{
    m_feeBoxMenu.reset();
    m_priceBoxMenu.reset();
    if (m_window)
        DestroyWindow(m_window);
    if (m_font)
        DeleteObject(m_font);
}

void TForm1::createControls(int dotsPerInch)
{
    m_font = CreateFormFont(dotsPerInch);
    const TextMeasure measure(m_font);
    const int fontHeight = measure.lineHeight();

    // A group box lies under the controls that stand in it: the boxes are
    // made last, as a child window made later lies under those made before.
    for (const bool boxes : {false, true}) {
        for (int i = 0; i < form::kControlCount; ++i) {
            const form::ControlSpec& spec = kControls[i];
            const bool items = spec.kind == ControlKind::RadioGroup && !boxes;
            const bool box =
                spec.kind == ControlKind::GroupBox || spec.kind == ControlKind::RadioGroup;
            if (!items && box != boxes)
                continue; // made in the other pass
            form::Rect place = form::ScaledTo(form::PlaceInWindow(kControls, i), dotsPerInch);
            if (spec.autoSize) { // as wide as its caption, and at least as high
                const SIZE caption = measure.extent(spec.caption);
                place.width = int(caption.cx);
                place.height = std::max(place.height, int(caption.cy));
            }
            const Control self = Control(i);
            if (items)
                radio(self).createItems(m_window, spec, place, RadioItemId(self, 0), m_font,
                                        fontHeight);
            else
                m_controls[std::size_t(i)] = createControl(spec, place, ControlId(self));
        }
    }
    // A screen reader names an edit box after the static text just before it
    // in the z-order: each label goes there. The tab order is the form's own.
    for (const form::LabelOf& pair : form::kLabels) {
        const HWND label = control(Control(pair.label)), named = control(Control(pair.control));
        const HWND before = GetWindow(named, GW_HWNDPREV);
        if (before != label)
            SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    keepLabelsOffEditBoxes();
}

// A label above an edit box in the z-order would paint over the part of the
// box it reaches under ("中  标  价" over the price's first digit). On the
// form's own toolkit a label is drawn beneath every windowed control: here
// each label's window region leaves out the edit boxes it meets. The
// controls keep their places relative to each other (scrolling moves them
// all), so the regions are made once.
void TForm1::keepLabelsOffEditBoxes()
{
    for (int i = 0; i < form::kControlCount; ++i) {
        if (kControls[i].kind != ControlKind::Label)
            continue;
        const HWND label = control(Control(i));
        RECT place {};
        GetWindowRect(label, &place);
        const HRGN region = CreateRectRgn(0, 0, place.right - place.left, place.bottom - place.top);
        bool clipped = false;
        for (int e = 0; e < form::kControlCount; ++e) {
            RECT edit {}, overlap {};
            if (kControls[e].kind != ControlKind::Edit)
                continue;
            GetWindowRect(control(Control(e)), &edit);
            if (!IntersectRect(&overlap, &place, &edit))
                continue;
            OffsetRect(&overlap, -place.left, -place.top);
            const HRGN cut = CreateRectRgnIndirect(&overlap);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
            clipped = true;
        }
        if (clipped)
            SetWindowRgn(label, region, FALSE); // the window owns it from here
        else
            DeleteObject(region);
    }
}

HWND TForm1::createControl(const form::ControlSpec& spec, form::Rect place, int id)
{
    DWORD exStyle = 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (spec.enabled ? 0 : WS_DISABLED);
    const wchar_t* windowClass = L"STATIC";
    switch (spec.kind) {
    case ControlKind::Label:
        // A label that sizes itself to its caption never wraps it.
        style |= (spec.autoSize ? SS_LEFTNOWORDWRAP : SS_LEFT) | SS_NOPREFIX;
        break;
    case ControlKind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup: // the box around its items
        windowClass = L"BUTTON";
        style |= BS_GROUPBOX;
        break;
    case ControlKind::Edit:
        windowClass = L"EDIT";
        exStyle = WS_EX_CLIENTEDGE;
        style |= ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | (spec.readOnly ? ES_READONLY : 0);
        break;
    }
    const HWND window = CreateWindowExW(exStyle, windowClass, spec.caption, style, place.left,
                                        place.top, place.width, place.height, m_window,
                                        ChildWindowId(id), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, WPARAM(m_font), FALSE);
    if (spec.kind == ControlKind::Edit)
        SendMessageW(window, EM_SETLIMITTEXT, 0, 0); // any length
    return window;
}

void TForm1::FormCreate()
{
    FillFeeRates();
}

void TForm1::FormShow()
{
    focusAndSelect(control(form::EdZhongbiaojia));
}

void TForm1::RdHuobiClick()
{
    const int currency = radio(form::RdHuobi).itemIndex();
    const bool foreign = currency != 0;
    EnableWindow(control(form::Label1), foreign);
    EnableWindow(control(form::EdHuilv), foreign);
    SendMessageW(control(form::EdHuilv), EM_SETREADONLY, !foreign, 0);
    EnableWindow(control(form::Label4), foreign);
    // A foreign currency always brings its preset rate; back to renminbi the
    // caption and the rate stay as they are, greyed.
    if (foreign) {
        setText(control(form::EdHuilv), kRatePresets[std::size_t(currency)]);
        setText(control(form::Label1), kRateCaptions[std::size_t(currency)]);
    }
}

void TForm1::RdYouhuiClick()
{
    const bool discount = radio(form::RdYouhui).itemIndex() != 0;
    EnableWindow(control(form::Label5), discount);
    EnableWindow(control(form::Label6), discount);
    EnableWindow(control(form::EdDiscount), discount);
}

void TForm1::BtQinlinClick()
{
    SetWindowTextW(control(form::EdZhongbiaojia), L"0");
    SetWindowTextW(control(form::EdFuwufei), L"0");
    m_explanation.reset();
    focusAndSelect(control(form::EdZhongbiaojia));
}

FeeRequest TForm1::request() const
{
    FeeRequest request;
    request.PriceText = Utf8FromWide(WindowText(control(form::EdZhongbiaojia)));
    request.UnitIndex = radio(form::RadioGroup1).itemIndex();
    request.ServiceType = radio(form::RdService).itemIndex();
    request.CurrencyIndex = radio(form::RdHuobi).itemIndex();
    request.RateText = Utf8FromWide(WindowText(control(form::EdHuilv)));
    request.DiscountIndex = radio(form::RdYouhui).itemIndex();
    request.DiscountText = Utf8FromWide(WindowText(control(form::EdDiscount)));
    return request;
}

void TForm1::BtJisuanClick()
{
    const char separator = UserDecimalSeparator();
    FeeExplanation explanation;
    const FeeOutcome outcome = CalculateFee(request(), separator, &explanation);
    // Each message is dismissed before the fee box changes.
    for (const std::string& message : outcome.Messages)
        m_shell.showNotice(m_window, message);
    if (outcome.FeeText) {
        setText(control(form::EdFuwufei), *outcome.FeeText);
        m_explanation = ExplainFee(explanation, separator);
    }
}

void TForm1::ShowExplanation()
{
    if (!m_explanation)
        return;
    const OtherWindowsDisabled disabled(m_window);
    TExplanationForm::showModal(m_window, WideFromUtf8(kApplicationTitle),
                                WideFromUtf8(*m_explanation), m_font);
}

void TForm1::ChooseSheet()
{
    m_batch->chooseSheet();
}

void TForm1::SheetDropped(HDROP drop)
{
    // One sheet at a time: the first of the files dropped.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring sheet(length, L'\0');
    if (length > 0)
        DragQueryFileW(drop, 0, sheet.data(), length + 1);
    DragFinish(drop);
    if (length > 0)
        m_batch->answerSheet(sheet);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = WindowObject(window, message, lParam, &TForm1::m_window);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // No error may pass through the system's frames: one that escapes a
    // handler is reported, and the window goes on.
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        self->m_shell.reportError(window, error);
        return 0;
    }
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DROPFILES:
        SheetDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_SIZE:
        m_scroller.update(m_window);
        break;
    case WM_HSCROLL:
        m_scroller.scroll(m_window, SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        m_scroller.scroll(m_window, SB_VERT, LOWORD(wParam));
        return 0;
    case WM_SHOWWINDOW:
        // Hidden with the program: the focus is still here, and comes back.
        if (!wParam)
            rememberFocus();
        break;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to where it was.
        if (LOWORD(wParam) == WA_INACTIVE) {
            rememberFocus();
        } else if (m_lastFocus && IsWindowEnabled(m_lastFocus)) {
            SetFocus(m_lastFocus);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            m_shell.minimize();
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to save, nothing to ask
    case WM_ENDSESSION:
        // The session ends: the program ends with it, as when the window closes.
        if (wParam)
            DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void TForm1::command(int id, int notification, HWND window)
{
    if (id == ControlId(form::BtJisuan) && notification == BN_CLICKED)
        return BtJisuanClick();
    if (id == ControlId(form::BtQinlin) && notification == BN_CLICKED)
        return BtQinlinClick();
    for (int i = 0; i < form::kControlCount; ++i) {
        const form::ControlSpec& spec = kControls[i];
        if (spec.kind == ControlKind::RadioGroup && notification == BN_CLICKED) {
            const int item = radio(Control(i)).indexOf(window);
            if (item >= 0)
                return radioItemClicked(Control(i), item);
        }
        if (spec.kind == ControlKind::Edit && *spec.imeName && id == ControlId(Control(i))) {
            if (notification == EN_SETFOCUS)
                m_inputMethod.editEntered(spec.imeName);
            else if (notification == EN_KILLFOCUS)
                m_inputMethod.editLeft(spec.imeName);
        }
    }
}

void TForm1::radioItemClicked(Control group, int index)
{
    // A click on the selected item, or a second one of a double click,
    // changes nothing and runs nothing.
    if (index == radio(group).itemIndex())
        return;
    radio(group).setItemIndex(index);
    if (group == form::RdHuobi)
        RdHuobiClick();
    else if (group == form::RdYouhui)
        RdYouhuiClick();
}

void TForm1::rememberFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(m_window, focus))
        m_lastFocus = focus;
}

void TForm1::focusAndSelect(HWND edit)
{
    // A window not yet on screen takes the focus when it is activated.
    m_lastFocus = edit;
    if (IsWindowVisible(m_window))
        SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}
