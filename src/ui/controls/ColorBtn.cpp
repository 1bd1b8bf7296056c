#include "ui/controls/ColorBtn.h"

#include "ui/controls/ColourDialogRunner.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/framework/GdiHolders.h"

namespace {

constexpr int kBorder = 3;
constexpr COLORREF kEmptyLine = RGB(255, 0, 0);

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    FillRectArgb(dc, RECT{left, top, right, bottom}, 0xFF000000 | RgbFromColorRef(colour));
}

} // namespace

bool CColorBtnDlg::Create(HWND parent, const RECT& rect, UINT id) {
    return CreateEx(0, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorBtnDlg::SetColor(COLORREF colour) {
    m_clrColor = colour & 0xFFFFFF;
    Invalidate();
}

void CColorBtnDlg::SetOn(bool on) {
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
    if (!m_bBordered) {
        Fill(dc, x, y, x + w, y + h, m_clrColor);
        return;
    }
    Fill(dc, x, y, x + w, y + h, m_clrBack);
    if (m_bEmpty) {
        ScopedPen pen(CreatePen(PS_SOLID, 1, kEmptyLine));
        ScopedSelection select(dc, pen.get());
        MoveToEx(dc, x + 1, y + h - 1, nullptr);
        LineTo(dc, x + w - 1, y + 1);
    } else {
        Fill(dc, x + kBorder, y + kBorder, x + w - kBorder, y + h - kBorder, m_clrColor);
    }
    if (m_bOn) {
        const RECT frame{x, y, x + w, y + h};
        ScopedBrush brush(CreateSolidBrush(m_clrFrame));
        FrameRect(dc, &frame, brush.get());
    }
}

HWND CColorBtnDlg::NotifyWindow() const {
    if (m_hNotify) return m_hNotify;
    return GetAncestor(m_hWnd, GA_ROOTOWNER);
}

bool CColorBtnDlg::OpenColourDialog() {
    HWND notify = NotifyWindow();
    if (notify) ::SendMessageW(notify, kMsgPreviewPause, 1, 0);
    COLORREF colour = m_clrColor;
    const bool chosen =
        RunColourDialog(GetParent(), m_bUsePanel ? ColourDialogKind::Panel : ColourDialogKind::Palette, &colour);
    if (chosen && IsWindow()) {
        SetColor(colour);
        ::PostMessageW(GetParent(), kMsgColourChosen, m_clrColor, m_nIndex);
    }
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
