// Painting the main window (background, separator lines, its three texts), the hand cursor over the web
// links, and where key messages go before normal processing.
#include "ui/windows/TesselDlg.h"

#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "text/UiText.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/framework/GdiHolders.h"
#include "ui/windows/KeyRouting.h"
#include "ui/windows/MainWindowFocus.h"

namespace {

constexpr uint32_t kShapedUnderlay = 0xC8FFFFFF; // white at alpha 200 under a shaped window's picture
constexpr COLORREF kSeparatorColour = 0x969696;
constexpr int kTitleAbove = 25; // a title stands from 25 to 5 pixels above its control
constexpr int kTitleGap = 5;
constexpr int kListTitleIndent = 2;

void DrawSeparator(HDC dc, int x, int top, int bottom) {
    RECT line{x, top, x + 1, bottom};
    ScopedBrush brush(CreateSolidBrush(kSeparatorColour));
    FillRect(dc, &line, brush.get());
}

void DrawCaption(HDC dc, const std::wstring& text, RECT rect) {
    if (text.empty()) return;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kCaptionFormat);
}

RECT TitleAbove(const RECT& control, int indent) {
    return RECT{control.left + indent, control.top - kTitleAbove, control.right, control.top - kTitleGap};
}

} // namespace

void CTesselDlg::OnPaint() {
    if (!IsIconic(m_hWnd)) {
        CSkinDialog::OnPaint();
        return;
    }
    PaintScope paint(m_hWnd);
    RECT client = GetClientRect();
    int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    if (m_hIcon) DrawIcon(paint.dc(), x, y, m_hIcon);
}

void CTesselDlg::PaintUnderBackground(HDC buffer, const RECT& client) {
    // Under an opaque picture the underlay would never show; filling it costs a blend of the whole window.
    if (gVar.clrMask && m_imgBackground && !m_imgBackground->IsOpaque()) FillRectArgb(buffer, client, kShapedUnderlay);
}

void CTesselDlg::PaintBuffer(HDC buffer, const RECT&) {
    bool firstShown = true;
    for (CPngBtn& mode : m_btnMode) {
        if (!mode.IsWindowVisible()) continue;
        RECT at = mode.GetRectInParent();
        if (firstShown) DrawSeparator(buffer, at.left - 1, at.top, at.bottom);
        DrawSeparator(buffer, at.right, at.top, at.bottom);
        firstShown = false;
    }
    if (m_btnView[0].IsWindowVisible()) {
        RECT at = m_btnView[0].GetRectInParent();
        DrawSeparator(buffer, at.right, at.top, at.bottom);
    }
}

void CTesselDlg::PaintScreen(HDC screen, const RECT&) {
    ScopedSelection font(screen, UiFont);
    SetTextColor(screen, gVar.Txt_clr);
    if (m_btnProfile.IsWindowVisible()) DrawCaption(screen, UiText.tc_protitle, TitleAbove(m_layout.profileRow, 0));
    DrawCaption(screen, gVar.VersionLabel, m_layout.versionLabel);
    // Where the device list stands right under the profile buttons there is no room for its title: drawn, it
    // would peek out between the buttons (a stray glyph of a long title).
    const RECT listTitle = TitleAbove(m_layout.deviceList, kListTitleIndent);
    RECT overlap{};
    if (m_lstDevice.IsWindowVisible() && !IntersectRect(&overlap, &listTitle, &m_layout.addButton))
        DrawCaption(screen, UiText.tc_msg(22), listTitle);
}

BOOL CTesselDlg::OnSetCursor(HWND window, UINT hitTest, UINT message) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    for (CPngBtn* link : {&m_btnHomePage, &m_btnFacebook, &m_btnTwitter}) {
        if (!link->IsWindow()) continue;
        RECT at = link->GetRectInParent();
        if (PtInRect(&at, cursor)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return CSkinDialog::OnSetCursor(window, hitTest, message);
}

bool CTesselDlg::PreTranslateMessage(MSG* msg) {
    switch (RouteFocusKey(m_hWnd, *msg, static_cast<bool>(m_keyRecorder))) {
    case FocusKey::Handled:
        return true;
    case FocusKey::ToControl:
        return false;
    default:
        break;
    }
    // Only a keyboard colour page already made can be showing a preview.
    CMainPage* reacting = m_pages.Made(kSlotKeyboardColour);
    if (reacting && !reacting->TakesKeyPresses()) reacting = nullptr;
    RoutedKey routed = RouteMainWindowKey(msg->message, msg->wParam, msg->lParam, static_cast<bool>(m_keyRecorder),
                                          reacting != nullptr);
    switch (routed.route) {
    case KeyRoute::Recorder:
        m_keyRecorder(routed.vk, routed.releaseFlag);
        return true;
    case KeyRoute::KeyReaction:
        reacting->KeyPress(routed.vk);
        return true;
    case KeyRoute::Swallow:
        return true;
    default:
        return false;
    }
}
