#pragma once
// CLevelEntry: the number box beside a level row of the DPI page. The user types a value and confirms it
// with Enter or by leaving the box; the page then hears kMsgLevelTyped (wParam the typed number, lParam the
// row) and shows the value it actually took (the sensor's nearest step) with SetNumber. Esc puts the
// shown value back. Dark like the rows, its text dimmed while its level is off.

#include "ui/framework/GdiHolders.h"
#include "ui/framework/Wnd.h"

inline constexpr UINT kMsgLevelTyped = 2060;

class CLevelEntry : public CWnd {
public:
    bool Create(HWND page, const RECT& rect, int row, UINT id);
    // Shows `value` (what the level holds).
    void SetNumber(int value);
    int Number() const { return m_nShown; }
    void SetDimmed(bool dimmed);
    bool IsDimmed() const { return m_bDimmed; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;

private:
    // Hands a typed value that differs from the shown one to the page.
    void Confirm();

    int m_nRow = 0;
    int m_nShown = 0;
    bool m_bDimmed = false;
    ScopedBrush m_back;
};
