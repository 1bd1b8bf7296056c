#pragma once
// CDpiGridDlg: one level row of the DPI page (display mode 0: "DPI n" and the X value, or X and Y when they
// are set apart) or of the lift-off page (display mode 1: the level number and the distance "%0.1f" of
// 0.5 mm + 0.1 mm per step). A 42-pixel tile from "mouse\dpigrid_nr.png" ("_dn" while selected); the value
// of the device's current level is drawn in the highlight colour; a level switched off is dimmed. A press posts
// kMsgGridClicked (1087) to the page with the row number in lParam.

#include "ui/controls/SkinImage.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/BufferedWnd.h"

inline constexpr UINT kMsgGridClicked = 1087;

class CDpiGridDlg : public CBufferedWnd {
public:
    static constexpr int kDpiRow = 0;
    static constexpr int kDistanceRow = 1;

    bool Create(HWND page, const RECT& rect, int row, int displayMode);
    // Takes the tile pictures of the current skin folder again.
    void LoadImages();

    void SetValues(int x, int y);
    void SetApart(bool apart);
    void SetSelected(bool selected);
    void SetCurrent(bool current);
    // A level switched off is drawn dimmed.
    void SetOff(bool off);
    bool IsOff() const { return m_bOff; }
    int X() const { return m_nX; }
    int Y() const { return m_nY; }
    int Row() const { return m_nRow; }
    bool IsSelected() const { return m_bSelected; }
    bool IsCurrent() const { return m_bCurrent; }
    // The texts the row shows: label and value line(s).
    std::wstring Label() const;
    std::wstring ValueText() const;
    // The distance of a lift-off step 0 to 15 (0.5 to 2.0 mm).
    static double Distance(int step);

protected:
    void Render(HDC dc, POINT origin) const override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    void Changed();

    int m_nRow = 0;
    int m_nMode = kDpiRow;
    int m_nX = 0;
    int m_nY = 0;
    bool m_bApart = false;
    bool m_bSelected = false;
    bool m_bCurrent = false;
    bool m_bOff = false;
    SkinImagePtr m_imgNormal;
    SkinImagePtr m_imgSelected;
    ScopedFont m_font;
};
