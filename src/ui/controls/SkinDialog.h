#pragma once
// The habits every skinned window shares, in one base class:
// - painting: an off-screen buffer, the background picture stretched to the client area, the window's own
//   drawing (PaintBuffer), the skinned child controls drawn into the same buffer, one copy to the screen,
//   then texts straight onto the screen (PaintScreen); nothing is painted while there is no background;
// - WM_ERASEBKGND is answered "handled" without painting, WM_HELP (F1) does nothing;
// - a left-button press on the window's own surface drags a window, by one of the variants below.

#include "ui/controls/SkinImage.h"
#include "ui/framework/Dialog.h"

// Every pop-up window carries this title so the main window can find and close it when it exits.
inline constexpr wchar_t kPopupTitle[] = L"TesselMsgTopWindow";
// Sent by the main window's exit to every pop-up: the pop-up ends at once and asks nothing (OnEndForExit).
inline constexpr UINT kMsgEndForExit = WM_APP + 70;

enum class DragVariant {
    OwnWindow,     // pop-up dialogs: moves itself, closes skinned menus
    MainWindow,    // the main window: moves itself, closes menus, takes the focus
    PageInHost,    // a page inside a page host: moves the grandparent (the main window), closes menus
    KeyboardPage,  // keyboard lighting page: moves the parent, closes menus, gives the parent the focus
    Picture,       // mouse and pad pictures: moves the parent, menus stay
    Plain,         // progress, colour pick, macro pick, message boxes: moves itself, menus stay
    MenusOnly,     // closes menus, moves nothing
    None,          // no dragging
};

// The body-drag of one variant for a press at the current cursor position on `window`. The caller lets
// default processing run afterwards.
void DragByBody(HWND window, DragVariant variant);

class CSkinDialog : public CDialog {
public:
    using CDialog::CDialog;

    SkinImagePtr m_imgBackground;
    DragVariant m_dragVariant = DragVariant::OwnWindow;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The program is ending: the pop-up ends without waiting for an answer. By default as WM_CLOSE ends it;
    // a window that would ask first (unsaved edits) keeps what it holds and ends instead.
    virtual void OnEndForExit() { ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0); }
    BOOL OnEraseBkgnd(HDC dc) override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;

    // Draws into the buffer before the background (e.g. an underlay that shows through a shaped picture).
    virtual void PaintUnderBackground(HDC buffer, const RECT& client);
    // Draws the window's own marks, lines and pictures into the buffer after the background.
    virtual void PaintBuffer(HDC buffer, const RECT& client);
    // Draws texts on the screen context after the buffer was copied (transparent mode is set).
    virtual void PaintScreen(HDC screen, const RECT& client);
    // Draws every visible child control that can draw itself into the parent's buffer (so one repaint of the
    // window shows it whole), and keeps the copy off the rectangles of the others. A window that paints
    // itself instead of using OnPaint must call this before copying its buffer: skinned windows do not clip
    // their children, so a copy without it would cover them.
    void RenderChildren(HDC buffer, HDC screen);

    // Sizes the window to its background picture and centres it over the parent window; when its left or
    // top edge would leave the screen, centres it on the screen instead.
    void SizeToBackgroundAndCentre();
    // Cuts the fully transparent pixels of the background out of the window's shape.
    void ShapeFromBackground();
public:
    // Cuts every background pixel within `toleranceRgb` (0xRRGGBB) of `colour` (a COLORREF, e.g. the OPT
    // option clrMask) out of the window's shape; colour 0 leaves the window rectangular.
    void ShapeByColour(COLORREF colour, uint32_t toleranceRgb);
};
