#pragma once
// How a skinned menu looks: the eight skin bitmaps (entry normal, hover, pressed, disabled; the same for
// entries that open a sub-menu), the three text colours, the frame colour and the font.

#include <windows.h>

enum MenuRowState { kRowNormal = 0, kRowHover = 1, kRowPressed = 2 };

class MenuLook {
public:
    MenuLook() = default;
    ~MenuLook();
    MenuLook(const MenuLook&) = delete;
    MenuLook& operator=(const MenuLook&) = delete;

    // Loads the bitmaps (a path that does not load leaves a plain fill for that state).
    void Load(const wchar_t* const paths[8], COLORREF textNormal, COLORREF textHover, COLORREF textPressed,
              COLORREF frame, int rowHeight);
    void Release();

    int RowHeight() const { return m_nRowHeight; }
    void DrawRow(HDC dc, const RECT& row, const wchar_t* text, bool opensSubMenu, MenuRowState state) const;
    // The menu width that shows `text` whole in a row (its margins and the frame included).
    int WidthToShow(const wchar_t* text) const;
    void DrawFrame(HDC dc, const RECT& rect) const;

private:
    HBITMAP m_images[8] = {};
    COLORREF m_text[3] = {};
    COLORREF m_frame = 0;
    HFONT m_font = nullptr;
    int m_nRowHeight = 24;
};
