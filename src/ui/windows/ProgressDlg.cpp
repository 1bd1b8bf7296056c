/*
 * Shows an apply's progress as a fill picture uncovered from left to right over a skinned
 * background. The caller configures the paths, the range, the text and the fill edges.
 * OnInitDialog loads the pictures, places the exit button and keeps the window topmost. Each
 * kProgressMessage sets the position and repaints at once; PaintBuffer draws the uncovered part of
 * the fill and PaintScreen writes the text.
 */
#include "ui/windows/ProgressDlg.h"

#include <algorithm>
#include <cwchar>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "device/hid/ApplyProgress.h"
#include "device/apply/ApplyThread.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/resource.h"

namespace {

constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr int kFontHeight = 14;
constexpr int kExitRightInset = 36;
constexpr int kExitTop = 10;
constexpr UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

bool IsSwallowedKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) return false;
    return msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE || msg.wParam == VK_SPACE;
}

} // namespace

CProgressDlg::CProgressDlg(HWND parent)
    : CSkinDialog(IDD_POPUP, parent),
      m_font(CreateFontW(kFontHeight, 0, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")) {
    m_dragVariant = DragVariant::Plain;
}

void CProgressDlg::SetImages(const std::wstring& backgroundPath, const std::wstring& fillPath) {
    m_strBackground = backgroundPath;
    m_strFill = fillPath;
}

void CProgressDlg::SetRange(int minimum, int maximum) {
    m_iMin = minimum;
    m_iMax = maximum;
}

void CProgressDlg::SetText(const std::wstring& text, const RECT& rect) {
    m_strText = text;
    m_rcText = rect;
}

void CProgressDlg::SetFillRect(const RECT& rect) {
    m_nFillLeft = rect.left;
    m_nFillRight = rect.right;
}

void CProgressDlg::SetPos(int position) {
    // Example: with the range 0 to 10, a value of 7 becomes the position, while 12 or -1 resets it
    // to 0.
    m_iPos = (position >= m_iMin && position <= m_iMax) ? position : m_iMin;
}

int CProgressDlg::FillEnd() const {
    // An empty range, where the minimum equals the maximum, shows the whole fill instead of
    // dividing by zero.
    if (m_iMax == m_iMin) return m_nFillRight;
    // Integer division rounds toward the left edge. With edges 10 and 210, range 0 to 10 and
    // position 5, the fill ends at 10 + 5 × 200 / 10 = 110. With edges 0 and 100, range 0 to 3 and
    // position 1, it ends at 33.
    return m_nFillLeft + (m_iPos - m_iMin) * (m_nFillRight - m_nFillLeft) / (m_iMax - m_iMin);
}

BOOL CProgressDlg::OnInitDialog() {
    SetWindowText(kProgressWindowTitle);
    m_imgBackground = SkinImage::Load(m_strBackground);
    m_imgFill = SkinImage::Load(m_strFill);
    if (!m_imgBackground || !m_imgFill) {
        SystemMessageBox(m_hWnd, L"ProgressDlg skin loss", L"", MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    int width = m_imgBackground->Width();
    // The exit button sits kExitRightInset pixels in from the background's right edge and kExitTop
    // pixels down.
    POINT exitAt{width - kExitRightInset, kExitTop};
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &exitAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png",
                       m_btnExit, false, false, nullptr, exitAt.x, exitAt.y, kIdExit);
    SizeToBackgroundAndCentre();
    // Only the z-order changes here; the size and centred position set just before are kept.
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

LRESULT CProgressDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProgressMessage) {
        // The position arrives in the wParam of the posted message.
        OnSetPos(static_cast<int>(wParam));
        return 0;
    }
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

void CProgressDlg::OnSetPos(int position) {
    SetPos(position);
    if (m_bDebugOutput) {
        wchar_t text[64];
        swprintf(text, 64, L"CProgressDlg::OnSetPos = %d", position);
        OutputDebugStringW(text);
        WriteLog(L"SetPos m_iPos=%d", m_iPos);
    }
    Invalidate();
    UpdateWindow();
}

BOOL CProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The skin's exit button ends the dialog through OnCancel.
    if (LOWORD(wParam) == kIdExit && HIWORD(wParam) == BN_CLICKED) {
        OnCancel();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

bool CProgressDlg::PreTranslateMessage(MSG* msg) {
    // Only keys meant for this window or its children are considered. Enter, Escape and Space are
    // swallowed, so none of them reaches the dialog's default key handling.
    if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return false;
    return IsSwallowedKey(*msg);
}

void CProgressDlg::PaintBuffer(HDC buffer, const RECT& client) {
    if (!m_imgFill) return;
    // The fill end is clipped to the fill picture's width, and an end of zero or less draws
    // nothing. The picture's leftmost `end` columns are stretched to the client height.
    int end = std::min(FillEnd(), m_imgFill->Width());
    if (end <= 0) return;
    m_imgFill->Draw(buffer, 0, 0, end, client.bottom, 0, 0, end, m_imgFill->Height());
}

void CProgressDlg::PaintScreen(HDC screen, const RECT&) {
    if (m_strText.empty()) return;
    ScopedSelection font(screen, m_font.get());
    SetTextColor(screen, kTextColour);
    RECT rect = m_rcText;
    DrawTextW(screen, m_strText.c_str(), static_cast<int>(m_strText.size()), &rect, kTextFormat);
}
