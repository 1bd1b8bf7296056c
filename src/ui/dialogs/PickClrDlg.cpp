/*
 * Shows a modal row of colour buttons built from the configured palette and returns the chosen
 * colour. OnInitDialog loads the background, places the close, OK and hidden Cancel buttons, takes
 * the colours from PaletteColours and their rectangles from ButtonPlaces, then creates one colour
 * button per colour and turns the first one on. A kMsgColourToggle message carries a button index
 * in lParam, and WindowProc passes it to Select, which turns on only the matching button. OnOK
 * copies the colour of the first button that is on into m_clrResult and ends with IDOK; the close
 * button and OnClose end with IDCANCEL. PaintScreen draws the title and, when set, a word-wrapped
 * message.
 */
#include "ui/dialogs/PickClrDlg.h"

#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/resource.h"

namespace {

constexpr COLORREF kText = RGB(200, 200, 200);
constexpr int kButtonSide = 28;
constexpr int kButtonTop = 90;
constexpr RECT kTitleRect{12, 9, 112, 29};
constexpr RECT kMessageRect{110, 98, 510, 118};

} // namespace

CPickClrDlg::CPickClrDlg(HWND owner)
    : CSkinDialog(IDD_POPUP, owner),
      m_font(CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")) {
    m_dragVariant = DragVariant::Plain;
}

std::vector<COLORREF> CPickClrDlg::PaletteColours() {
    std::vector<COLORREF> colours;
    for (int i = 0; i < kMaxButtons && i < kPaletteEntries; ++i) {
        // The mask keeps only the RGB bytes. The first entry whose RGB is zero ends the list, so
        // entries red, green, black, blue give only red and green.
        const COLORREF colour = gVar.ms.PickColor[i].colour & 0xFFFFFF;
        if (colour == 0) break;
        colours.push_back(colour);
    }
    return colours;
}

std::vector<RECT> CPickClrDlg::ButtonPlaces(int width, int count) {
    std::vector<RECT> places;
    if (count <= 0) return places;
    // The gap narrows as the row fills: 9 buttons use a gap of 20, 10 to 12 use 10, and 13 or more
    // use 6.
    const int gap = count > 12 ? 6 : count > 9 ? 10 : 20;
    // The row width counts a gap after every button, including the last. With width 520 and 5
    // buttons, x = (520 - 5*48)/2 = 140, and the buttons start at 140, 188, 236 and so on. A row
    // wider than the picture gives a negative x.
    int x = (width - count * (gap + kButtonSide)) / 2;
    for (int i = 0; i < count; ++i) {
        places.push_back(RECT{x, kButtonTop, x + kButtonSide, kButtonTop + kButtonSide});
        x += kButtonSide + gap;
    }
    return places;
}

BOOL CPickClrDlg::OnInitDialog() {
    m_imgBackground = LoadFixedSkinImage(L"msg_nr.png");
    if (!m_imgBackground) {
        PostMessage(WM_CLOSE); // no picture, no dialog: the caller sees Cancel
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    SizeToBackgroundAndCentre();
    const SkinImage* back = m_imgBackground.get();
    const POINT closeAt{489, 8};
    LoadButtonFromSkin(m_hWnd, back, &closeAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", m_btnClose, false,
                       false, nullptr, closeAt.x, closeAt.y, kIdClose);
    const POINT okAt{315, 150};
    LoadButtonFromSkin(m_hWnd, back, &okAt, L"btn_nr.png", L"btn_ov.png", L"btn_nr.png", m_btnOk, false, false,
                       UiText.tc_ok.c_str(), okAt.x, okAt.y, IDOK);
    const POINT cancelAt{414, 150};
    LoadButtonFromSkin(m_hWnd, back, &cancelAt, L"btn_nr.png", L"btn_ov.png", L"btn_nr.png", m_btnCancel, false,
                       false, UiText.tc_cancel.c_str(), cancelAt.x, cancelAt.y, IDCANCEL);
    // Cancel is loaded but hidden, so only OK and the close button end the dialog. The IsWindow
    // check covers a Cancel button that failed to load.
    if (m_btnCancel.IsWindow()) m_btnCancel.ShowWindow(SW_HIDE);

    const std::vector<COLORREF> colours = PaletteColours();
    const std::vector<RECT> places = ButtonPlaces(back->Width(), static_cast<int>(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i) {
        auto button = std::make_unique<CColorBtnDlg>();
        button->m_nIndex = static_cast<int>(i);
        button->m_nOpenMode = CColorBtnDlg::kOpenNever;
        button->SetColor(colours[i]);
        // A button that fails to be created is dropped, but later buttons keep their palette index
        // i in m_nIndex. Select and Button therefore do not always agree on positions.
        if (!button->Create(m_hWnd, places[i], kIdFirstColour + static_cast<UINT>(i))) continue;
        m_buttons.push_back(std::move(button));
    }
    // Turning the first button on means OK returns a palette colour whenever at least one button
    // exists. With none, m_clrResult keeps its value (255 by default).
    if (!m_buttons.empty()) m_buttons.front()->SetOn(true);
    return TRUE;
}

void CPickClrDlg::Select(int index) {
    for (auto& button : m_buttons) button->SetOn(button->m_nIndex == index);
}

LRESULT CPickClrDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgColourToggle) {
        // Select compares by m_nIndex. An index in range that matches no created button turns
        // every button off, and OK then leaves m_clrResult unchanged.
        if (lParam >= 0 && lParam < kMaxButtons) Select(static_cast<int>(lParam));
        return 0;
    }
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

BOOL CPickClrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kIdClose && HIWORD(wParam) == BN_CLICKED) {
        // The skinned close button gives the same result as Cancel.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CPickClrDlg::OnOK() {
    for (auto& button : m_buttons)
        if (button->IsOn()) {
            // Only the first button that is on counts.
            m_clrResult = button->GetColor();
            break;
        }
    EndDialog(IDOK);
}

void CPickClrDlg::OnClose() {
    EndDialog(IDCANCEL);
}

void CPickClrDlg::PaintScreen(HDC screen, const RECT&) {
    ScopedSelection font(screen, m_font.get());
    SetTextColor(screen, kText);
    RECT title = kTitleRect;
    DrawTextW(screen, m_strTitle.c_str(), static_cast<int>(m_strTitle.size()), &title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (m_strMessage.empty()) return;
    // Word-wrapped and centred vertically in its rectangle.
    RECT measure = kMessageRect;
    // DT_CALCRECT draws nothing. It only lowers measure.bottom to the height the wrapped text
    // needs in the 400-pixel-wide rectangle.
    DrawTextW(screen, m_strMessage.c_str(), static_cast<int>(m_strMessage.size()), &measure,
              DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    RECT text = kMessageRect;
    const int room = text.bottom - text.top;
    const int needed = measure.bottom - measure.top;
    // The vertical centring example: room 20 and needed 16 move the top down by 2. When the text
    // needs the full height or more, it starts at the top and is cut at the rectangle.
    if (needed < room) text.top += (room - needed) / 2;
    DrawTextW(screen, m_strMessage.c_str(), static_cast<int>(m_strMessage.size()), &text,
              DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EDITCONTROL);
}
