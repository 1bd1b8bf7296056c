#pragma once
// CPngBtn: the program's one push button, drawn entirely from skin images: normal, hover (over),
// pressed/checked and disabled states, an optional icon, a caption in one of three colours, and the
// piece of the parent's background under it (the backdrop) drawn first so transparent image parts show
// the parent's picture. Works as push button, check box / radio button (checked state set by the owner
// or toggled on press) and as a text-only button. Clicks reach the parent as BN_CLICKED like any button.

#include <string>

#include "ui/controls/SkinImage.h"
#include "ui/framework/Button.h"
#include "ui/framework/GdiHolders.h"

class CPngBtn : public CButton {
public:
    CPngBtn();
    ~CPngBtn() override;

    // Creates the window: child, visible, owner-drawn.
    bool CreateSkinned(HWND parent, const RECT& rect, UINT id, const wchar_t* caption = nullptr);

    // Copies the given rectangle of each image (nullptr: the normal image's full size) as the normal, over and
    // pressed images, and the normal one again as the disabled image. A copy that fails (width 0) is dropped.
    void SetImages(const SkinImage* normal, const SkinImage* over, const SkinImage* pressed,
                   const RECT* source = nullptr);
    // The piece (left, top)-(right, bottom) of `image` becomes the backdrop; nullptr removes it.
    void SetBackdrop(const SkinImage* image, int left, int top, int right, int bottom);
    void SetIcon(const SkinImage* icon);
    void SetCaption(const wchar_t* text, int textOffset);
    // Repaints only when the state changes.
    void SetChecked(bool checked);
    bool GetChecked() const { return m_bChecked; }
    void SetTooltip(const wchar_t* text);
    void SetTextColors(COLORREF over, COLORREF normal, COLORREF pressed);
    // nullptr lays the caption out in the client rectangle again.
    void SetTextRect(const RECT* rect);
    // A dot of `colour` in the top right corner (e.g. the apply button's "something is not written yet");
    // repaints only when the state changes.
    void SetMarked(bool marked, COLORREF colour);
    bool IsMarked() const { return m_bMarked; }
    // The font the caption is drawn with; given the UI font, the button follows it when a language change
    // chooses another face for it.
    void SetSharedFont(HFONT font);

    const SkinImage* NormalImage() const { return m_imgNormal.get(); }
    const SkinImage* OverImage() const { return m_imgOver.get(); }
    const SkinImage* PressedImage() const { return m_imgDown.get(); }
    const SkinImage* Backdrop() const { return m_imgBackdrop.get(); }
    const std::wstring& Caption() const { return m_strCaption; }
    bool IsHovering() const { return m_bHovering; }
    HWND TooltipWindow() const { return m_hTooltip; }

    bool PreTranslateMessage(MSG* msg) override;
    bool RenderInto(HDC dc, POINT origin) override;

    // State the owner sets directly (names as the rest of the program uses them).
    int m_nIconX = 5;
    int m_nValue = 0;            // owner's value (drop-down buttons: the chosen item's id)
    int m_nTextOffset = 0;       // added to the caption's left edge; below 1 also centres the caption
    COLORREF m_clrOver = 0x646464;
    COLORREF m_clrNormal = 0xC8C8C8;
    COLORREF m_clrDown = 0;
    bool m_bCheckable = false;
    UINT m_nTextFormat = 0;      // DrawText flags; 0 = the default caption format
    bool m_bToggleOnPress = false;
    bool m_bPressedOffset = false;
    bool m_bFrameDebug = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Left button up, focus loss and capture changes keep the system button's own handling (press state,
    // click notification).
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override;
    // No background of the system's: a button without pictures leaves the parent's picture visible.
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void DropHoverUnlessUnderMouse(const WINDOWPOS& pos);
    // Paints the whole button for the given owner-draw state bits (ODS_SELECTED, ODS_DISABLED).
    void Paint(HDC target, UINT state);
    // Draws the button at `origin` of `dc` (clipped to its size) for those state bits.
    void Render(HDC dc, POINT origin, UINT state);
    void EnsureTooltip();

    SkinImagePtr m_imgNormal;
    SkinImagePtr m_imgOver;
    SkinImagePtr m_imgDown;
    SkinImagePtr m_imgDisable;
    SkinImagePtr m_imgIcon;
    SkinImagePtr m_imgBackdrop;
    bool m_bTextRect = false;
    RECT m_rcText{};
    std::wstring m_strCaption;
    bool m_bChecked = false;
    bool m_bMarked = false;
    COLORREF m_clrMark = 0;
    bool m_bHovering = false;
    HWND m_hTooltip = nullptr;
    bool m_bTooltipHasTool = false;
    HFONT m_hSharedFont = nullptr;
    bool m_bUiFont = false;
    ScopedFont m_ownFont;
};

// The default caption format: vertically centred, single line, word break, no clipping, ellipsis (0x8134).
inline constexpr UINT kCaptionFormat = DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK | DT_NOCLIP | DT_END_ELLIPSIS;
// Frames one pixel around `rect` in `colour` (the debug frames of skinned controls).
void DrawDebugFrame(HDC dc, const RECT& rect, COLORREF colour);
// The colour of a button's debug frame (blue 255, red 10).
inline constexpr COLORREF kButtonFrameColour = 0x00FF000A;
// The frame of the button that has the keyboard focus (light blue, bright on the dark buttons of both skins).
inline constexpr COLORREF kFocusFrameColour = RGB(108, 192, 232);
