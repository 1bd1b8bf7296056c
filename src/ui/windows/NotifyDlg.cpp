/*
 * Shows a short topmost notice without taking the focus. OnInitDialog sizes the window to
 * notify.png or to a plain square, places it, makes it layered, cuts its shape from the picture
 * and then hides it. ShowNotice stores the texts and shows the notice; the hold timer then hands
 * over to a fade timer that hides it, and a click hides it at once. Draw composes the picture and
 * the text bands off-screen.
 */
#include "ui/windows/NotifyDlg.h"

#include "app/Folders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/framework/OffscreenBuffer.h"
#include "ui/framework/resource.h"

namespace {
constexpr int kPlainSide = 180;            // size of the notice without its picture
constexpr int kBandTop = 15;
constexpr uint32_t kShapeKey = 0x222020;   // the background the picture is flattened on to cut its shape

HFONT MakeNoticeFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

void DrawBand(HDC dc, const std::wstring& text, HFONT font, RECT band) {
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
}
}  // namespace

CNotifyDlg::CNotifyDlg() : CDialog(IDD_POPUP) {}

CNotifyDlg::~CNotifyDlg() {
    // The window goes first, before the fonts that its drawing selects.
    DestroyWindow();
    if (m_hValueFont) DeleteObject(m_hValueFont);
    if (m_hTitleFont) DeleteObject(m_hTitleFont);
}

bool CNotifyDlg::CreateNotice(HWND owner) {
    SetParentWindow(owner);
    return Create(owner);
}

CNotifyDlg::Bands CNotifyDlg::TextBands(int width, int height, bool hasSecondValue) {
    // Example: a notice 180 high without a second value gives h = 60, so the value band runs from
    // 15 to 75 and the title from 75 to 135; with a second value, h = 45 and the bands run 15–60,
    // 60–105 and 105–150.
    int h = hasSecondValue ? height / 4 : height / 3;
    Bands bands{};
    bands.value = RECT{0, kBandTop, width, kBandTop + h};
    int titleTop = kBandTop + h;
    if (hasSecondValue) {
        bands.secondValue = RECT{0, kBandTop + h, width, kBandTop + 2 * h};
        titleTop += h;
    }
    bands.title = RECT{0, titleTop, width, titleTop + h};
    return bands;
}

BOOL CNotifyDlg::OnInitDialog() {
    // The notice always uses the default skin's picture, whichever skin is selected.
    m_background = SkinImage::Load(std::wstring(ProgramDir) + L"skins\\notify.png");
    int width = m_background ? m_background->Width() : kPlainSide;
    int height = m_background ? m_background->Height() : kPlainSide;
    m_hValueFont = MakeNoticeFont(22);
    m_hTitleFont = MakeNoticeFont(18);

    int x = m_nLeft, y = m_nTop;
    // Either coordinate at 0 counts as unset: the notice is then centred over the owner's window,
    // or over the primary screen when there is no owner.
    if (!x || !y) {
        RECT owner{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (HWND parent = ParentWindow()) ::GetWindowRect(parent, &owner);
        x = owner.left + (owner.right - owner.left - width) / 2;
        y = owner.top + (owner.bottom - owner.top - height) / 2;
    }
    SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The layered style is what lets ApplyOpacity set the window's alpha later.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    if (m_background) {
        if (HRGN shape = WindowShapeFromImage(*m_background, kShapeKey, 0)) SetWindowRgn(m_hWnd, shape, FALSE);
    }
    ShowWindow(SW_HIDE);
    return FALSE;
}

void CNotifyDlg::ApplyOpacity() { SetLayeredWindowAttributes(m_hWnd, 0, m_nOpacity, LWA_ALPHA); }

void CNotifyDlg::ShowNotice(const wchar_t* first, const wchar_t* value, const wchar_t* secondValue,
                            const wchar_t* title) {
    m_first = first ? first : L"";
    m_value = value ? value : L"";
    m_secondValue = secondValue ? secondValue : L"";
    m_title = title ? title : L"";
    // Before the window exists, the texts are only stored and nothing is shown.
    if (!IsWindow()) return;
    // Stopping the fade and resetting the opacity lets a notice that arrives during a fade start
    // over; SetTimer with the same id restarts the hold.
    KillTimer(kFadeTimer);
    m_nOpacity = kStartOpacity;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    Invalidate();
    UpdateWindow();
    ApplyOpacity();
    SetTimer(kHoldTimer, kHoldMs);
}

void CNotifyDlg::OnTimer(UINT_PTR id) {
    if (id == kHoldTimer) {
        KillTimer(kHoldTimer);
        SetTimer(kFadeTimer, kFadeStepMs);
    } else if (id == kFadeTimer) {
        ApplyOpacity();
        // Each step applies the opacity, then lowers it by 10: from 200 the window shows 200, 190,
        // … 20, and at the 19th step the value reaches 10 and the notice hides, about 380 ms of
        // fade.
        m_nOpacity = static_cast<BYTE>(m_nOpacity > 10 ? m_nOpacity - 10 : 0);
        if (m_nOpacity <= 10) {
            ShowWindow(SW_HIDE);
            KillTimer(kFadeTimer);
        }
    }
}

void CNotifyDlg::OnLButtonUp(UINT, POINT) {
    KillTimer(kHoldTimer);
    KillTimer(kFadeTimer);
    ShowWindow(SW_HIDE);
}

bool CNotifyDlg::PreTranslateMessage(MSG* msg) {
    // The notice takes no keys: every key message that reaches it is swallowed.
    return msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
}

LRESULT CNotifyDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Key messages sent straight to the window are dropped as well.
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) return 0;
    if (msg == WM_PRINTCLIENT) {
        // What the notice shows, for whoever asks (a layered window's pixels cannot be read off the screen).
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

void CNotifyDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    Draw(dc);
    EndPaint(m_hWnd, &ps);
}

void CNotifyDlg::Draw(HDC target) {
    RECT client = GetClientRect();
    OffscreenBuffer buffer(target, client.right, client.bottom);
    if (!buffer.ok()) return;
    if (m_background) {
        m_background->DrawStretched(buffer.dc(), client);
    } else {
        FillRect(buffer.dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    SetBkMode(buffer.dc(), TRANSPARENT);
    SetTextColor(buffer.dc(), kTextColour);
    // Without a second value, its band stays all zero, and DrawBand skips that empty text anyway.
    Bands bands = TextBands(client.right, client.bottom, !m_secondValue.empty());
    DrawBand(buffer.dc(), m_value, m_hValueFont, bands.value);
    DrawBand(buffer.dc(), m_secondValue, m_hValueFont, bands.secondValue);
    DrawBand(buffer.dc(), m_title, m_hTitleFont, bands.title);
    buffer.CopyTo(target);
}
