#pragma once
// CColorPanelDlg: the RGB panel, a modal colour dialog with a grid of 40 swatches, a spectrum bar, the
// current colour, red, green and blue boxes and a hex box, OK and Cancel. A click (press and release) on a
// swatch or the spectrum takes the colour under the pointer; typing into a box takes the typed value (above
// 255 is refused with a warning; a hex colour once it has all six digits). The caller sets m_clrCurrent, runs DoModal
// and reads m_clrCurrent after IDOK:
//   CColorPanelDlg panel(owner);
//   panel.m_clrCurrent = colour;
//   if (panel.DoModal() == IDOK) colour = panel.m_clrCurrent;

#include <array>
#include <string>

#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/framework/GdiHolders.h"

class CColorPanelDlg : public CSkinDialog {
public:
    static constexpr UINT kIdRed = 4101;
    static constexpr UINT kIdGreen = 4102;
    static constexpr UINT kIdBlue = 4103;
    static constexpr UINT kIdHex = 4104;
    static constexpr UINT kIdClose = 1000; // OK is IDOK
    static constexpr int kWidth = 385;
    static constexpr int kHeight = 265;
    static constexpr int kSwatchRows = 5;
    static constexpr int kSwatchColumns = 8;

    explicit CColorPanelDlg(HWND owner);

    COLORREF m_clrCurrent = 255;     // red until the caller sets it
    COLORREF m_clrBack = 0x0F0F0F;

    // Where swatch (row, column) and the spectrum bar lie, and the swatch colours (0xAARRGGBB).
    static RECT SwatchRect(int row, int column);
    static RECT SpectrumRect();
    static uint32_t SwatchArgb(int row, int column);
    // The three boxes' values as a colour; false (colour untouched) when one is above 255. An empty box or
    // text that is not all decimal digits counts as 0.
    static bool ColourFromTexts(const std::wstring& red, const std::wstring& green, const std::wstring& blue,
                                COLORREF* colour);
    // The hex box: "RRGGBB" of a colour, and a typed "RRGGBB" or "#RRGGBB" (either case) as a colour; false
    // for anything else.
    static std::wstring HexText(COLORREF colour);
    static bool ColourFromHex(const std::wstring& text, COLORREF* colour);

    CPngBtn m_btnClose;
    CPngBtn m_btnOk;
    CPngBtn m_btnCancel;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnClose() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    // Reads the boxes; shows the warning and returns false when a value is above 255.
    bool ReadBoxes(COLORREF* colour);
    void ShowColourInBoxes();
    void ShowColourInHexBox();
    bool IsPickArea(POINT point) const;

    ScopedFont m_font;
    ScopedBrush m_editBrush;
    bool m_bPressed = false;
    bool m_bFillingBoxes = false; // the boxes' own change notifications while the panel writes them
};
