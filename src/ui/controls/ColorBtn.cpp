/*
 * Paints a colour button into a buffered window and turns clicks into posted messages for the
 * parent. The parent decides on/off through SetOn, and opening the colour dialog is delegated to
 * the installed runner, bracketed by pause messages. The tooltip is created lazily and its text is
 * produced on each display request, so it follows the open mode and current language.
 */
#include "ui/controls/ColorBtn.h"

#include <commctrl.h>

#include "text/UiText.h"
#include "ui/controls/ColourDialogRunner.h"
#include "ui/controls/Tooltip.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/framework/GdiHolders.h"

namespace {

// Inset of the colour area from each edge in bordered mode; a 12x12 button shows colour from 3 to
// 9.
constexpr int kBorder = 3;
// Number of nested one-pixel rings in the on frame.
constexpr int kOnFrame = 2;
constexpr COLORREF kEmptyLine = RGB(255, 0, 0);
constexpr int kOffColourPercent = 30; // what is left of an off button's colour over its background

// Linear blend per channel. With colour red 200, back 0x12 (18) and percent 30: (200*30 +
// 18*70)/100 = 72.
COLORREF Mix(COLORREF colour, COLORREF back, int percent) {
    auto channel = [&](int c, int b) { return (c * percent + b * (100 - percent)) / 100; };
    return RGB(channel(GetRValue(colour), GetRValue(back)), channel(GetGValue(colour), GetGValue(back)),
               channel(GetBValue(colour), GetBValue(back)));
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    // Fully opaque: alpha 0xFF over the converted RGB.
    FillRectArgb(dc, RECT{left, top, right, bottom}, 0xFF000000 | RgbFromColorRef(colour));
}

} // namespace

bool CColorBtnDlg::Create(HWND parent, const RECT& rect, UINT id) {
    return CreateEx(0, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorBtnDlg::SetColor(COLORREF colour) {
    // Only the low 24 bits are kept, so the stored colour and the one posted in wParam are plain
    // RGB.
    m_clrColor = colour & 0xFFFFFF;
    Invalidate();
}

void CColorBtnDlg::SetOn(bool on) {
    // Unchanged state causes no repaint; SetEmpty does the same.
    if (on == m_bOn) return;
    m_bOn = on;
    Invalidate();
}

void CColorBtnDlg::SetEmpty(bool empty) {
    if (empty == m_bEmpty) return;
    m_bEmpty = empty;
    Invalidate();
}

void CColorBtnDlg::Render(HDC dc, POINT origin) const {
    const RECT client = GetClientRect();
    const int x = origin.x, y = origin.y;
    const int w = client.right, h = client.bottom;
    // An unbordered button is all colour, showing neither the empty line nor the on frame.
    if (!m_bBordered) {
        Fill(dc, x, y, x + w, y + h, m_clrColor);
        return;
    }
    Fill(dc, x, y, x + w, y + h, m_clrBack);
    if (m_bEmpty) {
        ScopedPen pen(CreatePen(PS_SOLID, 1, kEmptyLine));
        ScopedSelection select(dc, pen.get());
        // The red diagonal runs from bottom-left to top-right inside a one-pixel margin.
        MoveToEx(dc, x + 1, y + h - 1, nullptr);
        LineTo(dc, x + w - 1, y + 1);
    } else {
        // Dimming applies only when the page uses on/off state; a plain selection button keeps its
        // full colour while off.
        const bool dimmed = m_bShowsState && !m_bOn;
        Fill(dc, x + kBorder, y + kBorder, x + w - kBorder, y + h - kBorder,
             dimmed ? Mix(m_clrColor, m_clrBack, kOffColourPercent) : m_clrColor);
    }
    if (m_bOn) {
        // Two pixels wide: a one-pixel frame was lost beside the colour on small buttons.
        ScopedBrush brush(CreateSolidBrush(m_clrFrame));
        for (int i = 0; i < kOnFrame; ++i) {
            const RECT frame{x + i, y + i, x + w - i, y + h - i};
            FrameRect(dc, &frame, brush.get());
        }
    }
}

// kOpenNever and unknown modes give an empty text, so no tooltip is ever created for them.
std::wstring CColorBtnDlg::TooltipText() const {
    switch (m_nOpenMode) {
    case kOpenOnPress:
        return UiText.tc_clr_tip2;
    case kOpenOnDoubleClick:
        return m_bShowsState ? UiText.tc_clr_tip3 : UiText.tc_clr_tip;
    default:
        return {};
    }
}

void CColorBtnDlg::OnMouseMove(UINT, POINT) {
    // The tooltip is made when the pointer first comes over the button: most buttons are never pointed at.
    if (!m_hTooltip && !TooltipText().empty()) m_hTooltip = AddCallbackTooltip(m_hWnd);
}

void CColorBtnDlg::OnDestroy() {
    if (m_hTooltip) ::DestroyWindow(m_hTooltip);
    m_hTooltip = nullptr;
    CBufferedWnd::OnDestroy();
}

BOOL CColorBtnDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->hwndFrom == m_hTooltip && header->code == TTN_GETDISPINFOW) {
        // Asked each time it shows, so a language change reads at once.
        static std::wstring shown;
        shown = TooltipText();
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<wchar_t*>(shown.c_str());
        *result = 0;
        return TRUE;
    }
    return CBufferedWnd::OnNotify(wParam, lParam, result);
}

HWND CColorBtnDlg::NotifyWindow() const {
    if (m_hNotify) return m_hNotify;
    // Without an explicit notify window, the root owner is used.
    return GetAncestor(m_hWnd, GA_ROOTOWNER);
}

bool CColorBtnDlg::OpenColourDialog() {
    HWND notify = NotifyWindow();
    if (notify) ::SendMessageW(notify, kMsgPreviewPause, 1, 0);
    // The dialog edits a copy; the button's colour changes only on OK.
    COLORREF colour = m_clrColor;
    const bool chosen =
        RunColourDialog(GetParent(), m_bUsePanel ? ColourDialogKind::Panel : ColourDialogKind::Palette, &colour);
    // The button may have been destroyed while the modal dialog ran.
    if (chosen && IsWindow()) {
        SetColor(colour);
        ::PostMessageW(GetParent(), kMsgColourChosen, m_clrColor, m_nIndex);
    }
    // The resume is sent only if the notify window survived the dialog.
    if (notify && ::IsWindow(notify)) ::SendMessageW(notify, kMsgPreviewPause, 0, 0);
    return chosen;
}

void CColorBtnDlg::OnLButtonDown(UINT, POINT) {
    if (m_nOpenMode == kOpenOnPress) OpenColourDialog();
}

void CColorBtnDlg::OnLButtonDblClk(UINT, POINT) {
    if (m_nOpenMode == kOpenOnDoubleClick) OpenColourDialog();
}

void CColorBtnDlg::OnLButtonUp(UINT, POINT) {
    ::PostMessageW(GetParent(), kMsgColourToggle, m_bOn ? 0 : 1, m_nIndex);
}
