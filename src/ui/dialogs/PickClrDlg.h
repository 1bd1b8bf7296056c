#pragma once
// CPickClrDlg: the palette dialog, a modal colour dialog that offers the configured palette (PickColor of
// the mouse section, up to 15 colours, ending at the first black one) as a row of colour buttons. A click
// selects one; OK returns the colour of the selected button in m_clrResult:
//   CPickClrDlg palette(owner);
//   palette.m_strTitle = UiText.tc_ms(8);
//   if (palette.DoModal() == IDOK) colour = palette.m_clrResult;
// Without its picture "msg_nr.png" (fixed skin folder) it closes at once (Cancel).

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/framework/GdiHolders.h"

class CPickClrDlg : public CSkinDialog {
public:
    static constexpr int kMaxButtons = 15;
    static constexpr UINT kIdClose = 1000; // OK and cancel are IDOK and IDCANCEL
    static constexpr UINT kIdFirstColour = 1100;

    explicit CPickClrDlg(HWND owner);

    std::wstring m_strTitle = L"Tips";
    std::wstring m_strMessage;
    COLORREF m_clrResult = 255;

    // The palette colours offered: the configured entries up to the first black one (at most 15).
    static std::vector<COLORREF> PaletteColours();
    // The 28 x 28 places of `count` buttons across a picture `width` wide: gap 20, 10 above nine buttons,
    // 6 above twelve; centred (rounding down); at y 90 to 118.
    static std::vector<RECT> ButtonPlaces(int width, int count);

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CColorBtnDlg* Button(int index) { return index >= 0 && index < ButtonCount() ? m_buttons[index].get() : nullptr; }

    CPngBtn m_btnClose;
    CPngBtn m_btnOk;
    CPngBtn m_btnCancel;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnClose() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void Select(int index);

    std::vector<std::unique_ptr<CColorBtnDlg>> m_buttons;
    ScopedFont m_font;
};
