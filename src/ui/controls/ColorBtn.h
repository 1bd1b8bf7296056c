#pragma once
// CColorBtnDlg: the colour button, a small child window showing one colour. Pages place rows of them (the
// DPI levels, the lighting pages' colours, the gun presets' strip); the palette dialog offers its colours
// as a row of them.
//
// Using it:
//   CColorBtnDlg button;                      // set members before or after Create
//   button.m_nIndex = 3;                      // sent back in lParam of both messages
//   button.Create(page, RECT{x, y, x + 12, y + 12});
//   button.SetColor(RGB(255, 0, 0));          // repaints
// The parent then receives (posted):
//   kMsgColourToggle (1086): wParam 1 when the button is off now (the parent may switch it on), 0 when it is
//                            on (the parent may switch it off); lParam = index. Every left-button release.
//                            The button never switches itself: the parent calls SetOn.
//   kMsgColourChosen (1121): wParam = the new colour, lParam = index, after a colour dialog the button
//                            opened ended with OK; the button already shows the colour.
// A tooltip says how the colour is chosen (and, with m_bShowsState, that a click switches it on or off).
// Around a colour dialog the notify window (by default the top-level owner of the parent, that is the main
// window for a page) gets kMsgPreviewPause (1645) sent: wParam 1 before it opens, 0 after it closed. Other
// modal windows send it too: the main window counts the pauses and halts the animated previews meanwhile.

#include <string>

#include "ui/framework/BufferedWnd.h"

inline constexpr UINT kMsgColourToggle = 1086;
inline constexpr UINT kMsgColourChosen = 1121;
inline constexpr UINT kMsgPreviewPause = 1645;

class CColorBtnDlg : public CBufferedWnd {
public:
    // How a click opens the colour dialog (m_nOpenMode).
    static constexpr int kOpenNever = 0;
    static constexpr int kOpenOnPress = 1;
    static constexpr int kOpenOnDoubleClick = 2;

    // Creates the button (child, visible) at `rect` of the parent's client area; `id` is its control id.
    bool Create(HWND parent, const RECT& rect, UINT id = 0);

    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_clrColor; }
    // Switches the frame of an "on" button; repaints when it changes.
    void SetOn(bool on);
    bool IsOn() const { return m_bOn; }
    // A red diagonal line instead of the colour (e.g. "no colour").
    void SetEmpty(bool empty);
    bool IsEmpty() const { return m_bEmpty; }

    // Opens the colour dialog as a click would (sends the pause, runs the dialog, on OK takes the colour,
    // repaints and posts kMsgColourChosen). True when a colour was chosen.
    bool OpenColourDialog();

    // Members the owner sets directly; changes take effect at the next paint or click.
    COLORREF m_clrBack = 0x121212;  // the border area
    COLORREF m_clrFrame = 0x969696; // the frame of an "on" button
    int m_nOpenMode = kOpenOnDoubleClick;
    bool m_bBordered = true; // colour inside a 3-pixel border; false: colour fills the button
    int m_nIndex = 0;
    bool m_bUsePanel = true;  // the RGB panel opens; false: the palette dialog
    // The page switches the button on and off (a colour that takes part or not): an off button shows its
    // colour dimmed, so both states read at a glance; without it only the on frame shows (a selection).
    bool m_bShowsState = false;
    HWND m_hNotify = nullptr; // receives kMsgPreviewPause; null: the parent's top-level owner

protected:
    void Render(HDC dc, POINT origin) const override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonDblClk(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnDestroy() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

public:
    // The tooltip's text as it reads now (empty: no tooltip); its window once the pointer came over.
    std::wstring TooltipText() const;
    HWND TooltipWindow() const { return m_hTooltip; }

private:
    HWND NotifyWindow() const;

    COLORREF m_clrColor = 0x00FF00;
    bool m_bOn = false;
    bool m_bEmpty = false;
    HWND m_hTooltip = nullptr;
};
