/*
 * Draws one level tile into its buffered window. The layers are the skin picture, a dark shade
 * when the level is off, a centred label line and a value box holding one or two lines. Each
 * setter compares with the stored state and invalidates only on a real change, so the page can
 * push every value on each load without extra repaints. Create loads the font and pictures, so it
 * must come before rendering; LoadImages takes them again after a skin change. A press only posts
 * kMsgGridClicked with the row number, and the parent page decides whether the row becomes
 * selected.
 */
#include "ui/pages/mouse/DpiGridDlg.h"

#include <cwchar>

#include "config/GlobalVars.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"

namespace {

constexpr COLORREF kValueBack = 0x090909;
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr COLORREF kDefaultHighlight = RGB(255, 200, 0);
// A level that is off: its tile darkened and its texts grey (still 4.5:1 on the value background).
constexpr COLORREF kOffText = RGB(125, 125, 125);
// The high byte is the alpha, as in the opaque value-box fill below, so this is black laid partly
// over the tile.
constexpr uint32_t kOffShade = 0x99000000;
constexpr int kLabelHeight = 16;

std::wstring Format(const wchar_t* format, int value) {
    wchar_t text[32];
    swprintf(text, 32, format, value);
    return text;
}

} // namespace

bool CDpiGridDlg::Create(HWND page, const RECT& rect, int row, int displayMode) {
    m_nRow = row;
    m_nMode = displayMode;
    // The font is made only once; a second Create keeps the existing one.
    if (!m_font.get())
        m_font.reset(CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg"));
    LoadImages();
    return CreateEx(0, L"", WS_CHILD, rect, page, 0);
}

void CDpiGridDlg::LoadImages() {
    m_imgNormal = LoadSkinImage(L"mouse\\dpigrid_nr.png");
    m_imgSelected = LoadSkinImage(L"mouse\\dpigrid_dn.png");
    Invalidate();
}

double CDpiGridDlg::Distance(int step) {
    // The step is clamped to 0 to 15: step 3 gives 0.5 + 0.3 = 0.8, -2 gives 0.5 and 20 gives 2.0.
    if (step < 0) step = 0;
    if (step > 15) step = 15;
    return 0.5 + 0.1 * step;
}

void CDpiGridDlg::Changed() {
    Invalidate();
}

void CDpiGridDlg::SetValues(int x, int y) {
    if (x == m_nX && y == m_nY) return;
    m_nX = x;
    m_nY = y;
    Changed();
}

void CDpiGridDlg::SetApart(bool apart) {
    if (apart == m_bApart) return;
    m_bApart = apart;
    Changed();
}

void CDpiGridDlg::SetSelected(bool selected) {
    if (selected == m_bSelected) return;
    m_bSelected = selected;
    Changed();
}

void CDpiGridDlg::SetCurrent(bool current) {
    if (current == m_bCurrent) return;
    m_bCurrent = current;
    Changed();
}

void CDpiGridDlg::SetOff(bool off) {
    if (off == m_bOff) return;
    m_bOff = off;
    Changed();
}

std::wstring CDpiGridDlg::Label() const {
    // Distance rows and DPI rows with X and Y apart show only the number, so row index 2 gives
    // "3"; other DPI rows give "DPI 3".
    if (m_nMode == kDistanceRow || m_bApart) return Format(L"%d", m_nRow + 1);
    return Format(L"DPI %d", m_nRow + 1);
}

std::wstring CDpiGridDlg::ValueText() const {
    if (m_nMode == kDistanceRow) {
        wchar_t text[16];
        swprintf(text, 16, L"%0.1f", Distance(m_nX));
        return text;
    }
    // X and Y are joined by a newline, e.g. "800\n1600", which Render splits back into two lines.
    if (m_bApart) return Format(L"%d", m_nX) + L"\n" + Format(L"%d", m_nY);
    return Format(L"%d", m_nX);
}

void CDpiGridDlg::Render(HDC dc, POINT origin) const {
    const RECT client = GetClientRect();
    const RECT whole{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    // A selected tile falls back to the normal picture if the selected one failed to load.
    const SkinImage* tile = m_bSelected && m_imgSelected ? m_imgSelected.get() : m_imgNormal.get();
    if (tile) tile->DrawStretched(dc, whole);
    if (m_bOff) FillRectArgb(dc, whole, kOffShade);
    const bool twoLines = m_nMode == kDpiRow && m_bApart;
    // Two value lines get 13 pixels each and one line gets 20.
    const int lineHeight = twoLines ? 13 : 20;
    RECT label{whole.left, whole.top + 2, whole.right, whole.top + 2 + kLabelHeight};
    // The value box starts under the 16-pixel label, at top + 18, and is cut 2 pixels above the
    // bottom. For a 42-pixel tile, two lines would end at 44 and are cut to 40.
    RECT value{whole.left + 2, label.bottom, whole.right - 2, label.bottom + lineHeight * (twoLines ? 2 : 1)};
    if (value.bottom > whole.bottom - 2) value.bottom = whole.bottom - 2;
    FillRectArgb(dc, value, 0xFF000000 | RgbFromColorRef(kValueBack));

    ScopedSelection font(dc, m_font.get());
    SetBkMode(dc, TRANSPARENT);
    // Off wins over selected, and selected wins over the theme's text colour.
    const COLORREF text = m_bOff ? kOffText : m_bSelected ? kSelectedText : gVar.Txt_clr;
    SetTextColor(dc, text);
    const std::wstring labelText = Label();
    DrawTextW(dc, labelText.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // A clrDpiMark of 0 selects the default highlight. An off level is never highlighted, even if
    // it is the device's current one.
    const COLORREF highlight = gVar.ms.clrDpiMark ? gVar.ms.clrDpiMark : kDefaultHighlight;
    SetTextColor(dc, m_bCurrent && !m_bOff ? highlight : text);
    const std::wstring valueText = ValueText();
    if (twoLines) {
        // twoLines requires DPI mode with X and Y apart, so ValueText always holds the newline
        // here.
        const size_t split = valueText.find(L'\n');
        RECT first{value.left, value.top, value.right, value.top + lineHeight};
        RECT second{value.left, value.top + lineHeight, value.right, value.bottom};
        DrawTextW(dc, valueText.substr(0, split).c_str(), -1, &first, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        DrawTextW(dc, valueText.substr(split + 1).c_str(), -1, &second, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        DrawTextW(dc, valueText.c_str(), -1, &value, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// The tile does not change its own selection; a click only reports the row.
void CDpiGridDlg::OnLButtonDown(UINT, POINT) {
    ::PostMessageW(GetParent(), kMsgGridClicked, 0, m_nRow);
}
