/*
 * Runs the modal colour panel, in which a swatch grid, a gradient spectrum bar, three decimal
 * channel boxes and a hex box all edit the one colour held in m_clrCurrent. OnInitDialog builds a
 * flat background, the buttons and the four edit boxes, then fills them from m_clrCurrent. Typing,
 * hex entry and pointer picks go through OnCommand and OnLButtonUp, which update m_clrCurrent and
 * rewrite the other boxes. While the panel writes into the boxes, m_bFillingBoxes is held true so
 * the EN_CHANGE notifications it causes are not read back as typing. PaintBuffer draws the
 * swatches, the current colour and the spectrum, and PaintScreen draws the box labels on top.
 */
#include "ui/dialogs/ColorPanelDlg.h"

#include <gdiplus.h>

#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/framework/resource.h"

namespace {

constexpr COLORREF kLabelText = RGB(200, 200, 200);
constexpr uint32_t kFrameArgb = 0xff3a3a3a;
constexpr uint32_t kCurrentFrameArgb = 0xffc8c8c8;
constexpr int kSwatchWidth = 20;
constexpr int kSwatchHeight = 19;
constexpr int kCurrentSide = 70;
constexpr wchar_t kTooLarge[] = L"The maximum RGB value is 255.";

constexpr uint32_t kSwatches[CColorPanelDlg::kSwatchRows][CColorPanelDlg::kSwatchColumns] = {
    {0xFFFFFFFF, 0xFFFFC0C0, 0xFFFFE0C0, 0xFFFFFFC0, 0xFFC0FFC0, 0xFFC0FFFF, 0xFFC0C0FF, 0xFFFFC0FF},
    {0xFFE0E0E0, 0xFFFF8080, 0xFFFFE080, 0xFFFFFF80, 0xFF80FF80, 0xFF80FFFF, 0xFF8080FF, 0xFFFF80FF},
    {0xFFC0C0C0, 0xFFFF0000, 0xFFFFC000, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF, 0xFF0000FF, 0xFFFF69B4},
    {0xFF808080, 0xFFC00000, 0xFFFF8000, 0xFFC0C000, 0xFF00C000, 0xFF00C0C0, 0xFF0000C0, 0xFFC000C0},
    {0xFF404040, 0xFF800000, 0xFF804000, 0xFF808000, 0xFF008000, 0xFF008080, 0xFF000080, 0xFF800080},
};

// One edit box: its control id, its client rectangle, and the label drawn to its left by
// PaintScreen.
struct BoxPlace {
    UINT id;
    RECT rect;
    const wchar_t* label;
};
// Under the current colour the three channel boxes and the hex box, then OK and Cancel.
constexpr BoxPlace kBoxes[4] = {
    {CColorPanelDlg::kIdRed, {300, 102, 355, 120}, L"R"},
    {CColorPanelDlg::kIdGreen, {300, 124, 355, 142}, L"G"},
    {CColorPanelDlg::kIdBlue, {300, 146, 355, 164}, L"B"},
    {CColorPanelDlg::kIdHex, {300, 168, 355, 186}, L"#"},
};
// OK sits just under the hex box, which ends at y 186, and Cancel sits 30 pixels below OK.
constexpr POINT kOkAt{275, 194};
constexpr POINT kCancelAt{275, 224};

// A box's text as a channel value: decimal digits only, else 0. Long numbers stop growing once they are
// above 255, so they stay refused without overflowing.
int ChannelOf(const std::wstring& text) {
    // Example: "300" grows 3, 30, 300 and is then refused by ColourFromTexts. "2560000" stops at
    // 256, because growth halts once the value passes 255, so the most it can reach is 255 * 10 +
    // 9.
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        if (value <= 255) value = value * 10 + (c - L'0');
    }
    return value;
}

std::wstring TextOf(HWND box) {
    wchar_t text[32] = {};
    // The boxes are limited to 3 or 7 characters, so 32 characters is always enough; longer text
    // would be cut.
    GetWindowTextW(box, text, 32);
    return text;
}

Gdiplus::Color ArgbColour(uint32_t argb) {
    return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb));
}

} // namespace

CColorPanelDlg::CColorPanelDlg(HWND owner)
    : CSkinDialog(IDD_POPUP, owner),
      m_font(CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")),
      m_editBrush(CreateSolidBrush(RGB(0, 0, 0))) {
    // The edit brush is the same colour that OnCtlColor sets as the boxes' background.
    m_dragVariant = DragVariant::Plain;
}

RECT CColorPanelDlg::SwatchRect(int row, int column) {
    // Swatches sit on a 30 by 29 pixel pitch, with gaps between them that IsPickArea does not
    // count. Example: (4, 7) gives {240, 141, 260, 160}.
    const int x = 30 + 30 * column;
    const int y = 25 + 29 * row;
    return RECT{x, y, x + kSwatchWidth, y + kSwatchHeight};
}

RECT CColorPanelDlg::SpectrumRect() {
    // Under the last swatch row, 25 pixels apart, from the first swatch's left edge.
    const RECT last = SwatchRect(kSwatchRows - 1, 0);
    // The last row's first swatch is {30, 141, 50, 160}, which gives {30, 185, 260, 245}. The
    // bar's right edge lines up with the last column's right edge.
    return RECT{last.left, last.bottom + 25, last.left + 230, last.bottom + 25 + 60};
}

uint32_t CColorPanelDlg::SwatchArgb(int row, int column) {
    // An out-of-range cell gives 0 rather than reading outside the table.
    if (row < 0 || row >= kSwatchRows || column < 0 || column >= kSwatchColumns) return 0;
    return kSwatches[row][column];
}

bool CColorPanelDlg::ColourFromTexts(const std::wstring& red, const std::wstring& green, const std::wstring& blue,
                                     COLORREF* colour) {
    const int r = ChannelOf(red), g = ChannelOf(green), b = ChannelOf(blue);
    if (r > 255 || g > 255 || b > 255) return false;
    *colour = static_cast<COLORREF>(r + 256 * g + 65536 * b);
    return true;
}

BOOL CColorPanelDlg::OnInitDialog() {
    SetWindowText(kPopupTitle);
    m_imgBackground = SkinImage::Create(kWidth, kHeight);
    if (m_imgBackground) {
        // The pixel buffer is 0xAARRGGBB, so the COLORREF's channels, stored blue-high, are moved
        // into place with full alpha.
        const uint32_t back = 0xFF000000 | (GetRValue(m_clrBack) << 16) | (GetGValue(m_clrBack) << 8) | GetBValue(m_clrBack);
        uint32_t* pixels = m_imgBackground->Pixels();
        for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = back;
    }
    SizeToBackgroundAndCentre();
    const POINT closeAt{350, 5};
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &closeAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png",
                       m_btnClose, false, false, nullptr, closeAt.x, closeAt.y, kIdClose);
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &kOkAt, L"btn_nr.png", L"btn_ov.png", L"btn_nr.png", m_btnOk,
                       false, false, UiText.tc_ok.c_str(), kOkAt.x, kOkAt.y, IDOK);
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &kCancelAt, L"btn_nr.png", L"btn_ov.png", L"btn_nr.png",
                       m_btnCancel, false, false, UiText.tc_cancel.c_str(), kCancelAt.x, kCancelAt.y, IDCANCEL);
    // The guard stays up while the boxes are created, so any EN_CHANGE they send is ignored until
    // ShowColourInBoxes fills them.
    m_bFillingBoxes = true;
    for (const BoxPlace& box : kBoxes) {
        const DWORD hexStyle = box.id == kIdHex ? ES_UPPERCASE : 0;
        HWND edit =
            CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | hexStyle,
                            box.rect.left, box.rect.top, box.rect.right - box.rect.left, box.rect.bottom - box.rect.top,
                            m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(box.id)), ResourceModule(), nullptr);
        if (edit) ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
        // The hex box allows seven characters, room for an optional "#" plus six digits; each
        // channel box allows three.
        if (edit) ::SendMessageW(edit, EM_LIMITTEXT, box.id == kIdHex ? 7 : 3, 0);
    }
    m_bFillingBoxes = false;
    ShowColourInBoxes();
    return TRUE;
}

void CColorPanelDlg::ShowColourInBoxes() {
    const int channels[3] = {GetRValue(m_clrCurrent), GetGValue(m_clrCurrent), GetBValue(m_clrCurrent)};
    // Without the guard, each SetDlgItemTextW would reach OnCommand, reread all the boxes
    // mid-write and repaint.
    m_bFillingBoxes = true;
    for (int i = 0; i < 3; ++i) {
        wchar_t text[16];
        swprintf(text, 16, L"%d", channels[i]);
        SetDlgItemTextW(m_hWnd, static_cast<int>(kBoxes[i].id), text);
    }
    m_bFillingBoxes = false;
    ShowColourInHexBox();
}

// This is separate from ShowColourInBoxes so that typing in a channel box rewrites only the hex
// box, never the box being typed in.
void CColorPanelDlg::ShowColourInHexBox() {
    m_bFillingBoxes = true;
    SetDlgItemTextW(m_hWnd, kIdHex, HexText(m_clrCurrent).c_str());
    m_bFillingBoxes = false;
}

std::wstring CColorPanelDlg::HexText(COLORREF colour) {
    wchar_t text[8];
    // The buffer holds six hex digits plus the terminator.
    swprintf(text, 8, L"%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool CColorPanelDlg::ColourFromHex(const std::wstring& text, COLORREF* colour) {
    const size_t start = !text.empty() && text[0] == L'#' ? 1 : 0;
    // An empty text or a lone "#" leaves zero digits and is refused, as is any length other than
    // six.
    if (text.size() - start != 6) return false;
    uint32_t rgb = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const wchar_t c = text[i];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        if (digit < 0) return false;
        // Each digit shifts in from the right, so "FF8000" builds 0xFF8000, which is then split
        // back into red, green and blue.
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    *colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool CColorPanelDlg::ReadBoxes(COLORREF* colour) {
    const std::wstring red = TextOf(GetDlgItem(m_hWnd, kIdRed));
    const std::wstring green = TextOf(GetDlgItem(m_hWnd, kIdGreen));
    const std::wstring blue = TextOf(GetDlgItem(m_hWnd, kIdBlue));
    // Because this runs on every channel keystroke, the warning appears as soon as a box's text
    // passes 255, for example at the third digit of "300".
    if (ColourFromTexts(red, green, blue, colour)) return true;
    SystemMessageBox(m_hWnd, kTooLarge, L"Warning", MB_ICONINFORMATION);
    return false;
}

BOOL CColorPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kIdClose && code == BN_CLICKED) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if ((id == kIdRed || id == kIdGreen || id == kIdBlue) && code == EN_CHANGE) {
        if (m_bFillingBoxes) return TRUE;
        COLORREF colour = m_clrCurrent;
        if (ReadBoxes(&colour)) {
            m_clrCurrent = colour;
            ShowColourInHexBox();
            Invalidate();
        }
        return TRUE;
    }
    if (id == kIdHex && code == EN_CHANGE) {
        // A whole hex colour (six digits, "#" optional) sets the channels; anything shorter waits for more.
        COLORREF colour = m_clrCurrent;
        // A hex text that cannot be parsed, including one still being typed, leaves the colour and
        // the other boxes as they are.
        if (m_bFillingBoxes || !ColourFromHex(TextOf(GetDlgItem(m_hWnd, kIdHex)), &colour)) return TRUE;
        m_clrCurrent = colour;
        const bool filling = m_bFillingBoxes;
        m_bFillingBoxes = true;
        const int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
        // The channel boxes are written here rather than through ShowColourInBoxes, which would
        // also rewrite the hex box under the user's cursor.
        for (int i = 0; i < 3; ++i)
            SetDlgItemTextW(m_hWnd, static_cast<int>(kBoxes[i].id), std::to_wstring(channels[i]).c_str());
        m_bFillingBoxes = filling;
        Invalidate();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CColorPanelDlg::OnOK() {
    COLORREF colour = m_clrCurrent;
    // The channel boxes are reread, so a value above 255 left in one keeps the dialog open after
    // the warning. A valid hex entry has already rewritten them.
    if (!ReadBoxes(&colour)) return;
    m_clrCurrent = colour;
    EndDialog(IDOK);
}

void CColorPanelDlg::OnClose() {
    EndDialog(IDCANCEL);
}

HBRUSH CColorPanelDlg::OnCtlColor(HDC dc, HWND, UINT message) {
    // Other control types get no brush from here. The box labels are drawn text, not static
    // controls.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return nullptr;
    SetTextColor(dc, kLabelText);
    SetBkColor(dc, RGB(0, 0, 0));
    return m_editBrush.get();
}

bool CColorPanelDlg::IsPickArea(POINT point) const {
    const RECT spectrum = SpectrumRect();
    if (PtInRect(&spectrum, point)) return true;
    for (int row = 0; row < kSwatchRows; ++row)
        for (int column = 0; column < kSwatchColumns; ++column) {
            const RECT swatch = SwatchRect(row, column);
            if (PtInRect(&swatch, point)) return true;
        }
    return false;
}

void CColorPanelDlg::OnLButtonDown(UINT, POINT) {
    // The panel does not move: a press only arms the pick of the release.
    m_bPressed = true;
}

void CColorPanelDlg::OnLButtonUp(UINT, POINT point) {
    // A release counts only after a press inside the panel, so a drag that started elsewhere picks
    // nothing.
    if (!m_bPressed) return;
    m_bPressed = false;
    // A release outside the pick area clears the press without changing the colour.
    if (!IsPickArea(point)) return;
    // The colour as the screen shows it under the pointer (the spectrum is a gradient).
    POINT screen = point;
    ClientToScreen(m_hWnd, &screen);
    HDC dc = GetDC(nullptr);
    // Reading the screen pixel gives the blended gradient colour at the pointer, which the stop
    // table alone could not give directly. CLR_INVALID means the point could not be read.
    const COLORREF pixel = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    if (pixel == CLR_INVALID) return;
    m_clrCurrent = pixel;
    ShowColourInBoxes();
    Invalidate();
}

void CColorPanelDlg::PaintBuffer(HDC buffer, const RECT& client) {
    Gdiplus::Graphics graphics(buffer);
    Gdiplus::Pen frame(ArgbColour(kFrameArgb), 1.0f);
    graphics.DrawRectangle(&frame, 0, 0, client.right - 1, client.bottom - 1);

    for (int row = 0; row < kSwatchRows; ++row)
        for (int column = 0; column < kSwatchColumns; ++column) {
            const RECT r = SwatchRect(row, column);
            Gdiplus::SolidBrush brush(ArgbColour(kSwatches[row][column]));
            graphics.FillRectangle(&brush, static_cast<INT>(r.left), r.top, r.right - r.left, r.bottom - r.top);
        }

    // The current colour right of the first row: 32 pixels after its last swatch.
    const int x = SwatchRect(0, kSwatchColumns - 1).right + 32;
    const int y = SwatchRect(0, 0).top;
    Gdiplus::Pen currentFrame(ArgbColour(kCurrentFrameArgb), 1.0f);
    graphics.DrawRectangle(&currentFrame, x, y, kCurrentSide, kCurrentSide);
    Gdiplus::SolidBrush current(Gdiplus::Color(255, GetRValue(m_clrCurrent), GetGValue(m_clrCurrent),
                                               GetBValue(m_clrCurrent)));
    // The fill is inset by one pixel so the frame drawn above stays visible.
    graphics.FillRectangle(&current, x + 1, y + 1, kCurrentSide - 1, kCurrentSide - 1);

    const RECT bar = SpectrumRect();
    // The area is inset one pixel from the bar's left edge.
    const Gdiplus::Rect area(bar.left + 1, bar.top, bar.right - bar.left - 1, bar.bottom - bar.top);
    Gdiplus::LinearGradientBrush spectrum(area, ArgbColour(0xFF0000FF), ArgbColour(0xFFFF0000),
                                          Gdiplus::LinearGradientModeHorizontal);
    const Gdiplus::Color stops[7] = {ArgbColour(0xFF0000FF), ArgbColour(0xFF670874), ArgbColour(0xFFFF0080),
                                     ArgbColour(0xFFFF8000), ArgbColour(0xFFFFFF00), ArgbColour(0xFF00FF00),
                                     ArgbColour(0xFFFF0000)};
    const Gdiplus::REAL positions[7] = {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 1.0f};
    // The seven stops replace the brush's two end colours. GDI+ requires the positions to start at
    // 0 and end at 1.
    spectrum.SetInterpolationColors(stops, positions, 7);
    graphics.FillRectangle(&spectrum, area);
}

void CColorPanelDlg::PaintScreen(HDC screen, const RECT&) {
    ScopedSelection font(screen, m_font.get());
    SetTextColor(screen, kLabelText);
    for (const BoxPlace& box : kBoxes) {
        // Each label is right-aligned in a 15-pixel strip that ends 5 pixels left of its box.
        RECT label{box.rect.left - 20, box.rect.top, box.rect.left - 5, box.rect.bottom};
        DrawTextW(screen, box.label, -1, &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}
