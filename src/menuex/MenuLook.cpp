/*
 * Draws the rows and frame of a skinned menu with GDI. Load takes up to eight bitmaps, three text
 * colours, a frame colour and a row height, and makes the font. DrawRow stretches the bitmap for a
 * row's kind and state, or fills a plain colour, then writes its text. WidthToShow measures text
 * with the same font and margins. Release frees every GDI object the look owns, and Load calls it
 * first, so loading again replaces the old skin.
 */
#include "menuex/MenuLook.h"

#include <algorithm>

MenuLook::~MenuLook() { Release(); }

// Each handle is nulled after it is deleted, so a second Release (the destructor after Close)
// deletes nothing twice.
void MenuLook::Release() {
    for (HBITMAP& image : m_images) {
        if (image) DeleteObject(image);
        image = nullptr;
    }
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
}

void MenuLook::Load(const wchar_t* const paths[8], COLORREF textNormal, COLORREF textHover, COLORREF textPressed,
                    COLORREF frame, int rowHeight) {
    Release();
    for (int i = 0; i < 8; ++i) {
        // A null or empty path leaves that slot null, and DrawRow answers a null slot with a plain
        // fill.
        if (paths[i] && *paths[i])
            m_images[i] = static_cast<HBITMAP>(
                LoadImageW(nullptr, paths[i], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    }
    m_text[kRowNormal] = textNormal;
    m_text[kRowHover] = textHover;
    m_text[kRowPressed] = textPressed;
    m_frame = frame;
    // The height is kept within 12-60 pixels: 8 becomes 12 and 100 becomes 60.
    m_nRowHeight = std::clamp(rowHeight, 12, 60);
    m_font = CreateFontW(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

namespace {
// Room beside a row's text: the left margin, the right margin (where a sub-menu's arrow goes) and the frame.
constexpr int kTextLeft = 10;
constexpr int kTextRight = 16;
constexpr int kFrame = 2;

// A small filled triangle pointing right, centred in `box` (a font's arrow glyph is too faint at this size).
void DrawSubMenuArrow(HDC dc, const RECT& box, COLORREF colour) {
    const int middle = (box.top + box.bottom) / 2;
    const int left = (box.left + box.right) / 2 - 2;
    const POINT points[3] = {{left, middle - 4}, {left + 4, middle}, {left, middle + 4}};
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

}  // namespace

// Measures on a screen DC with the menu font selected, then adds the margins and the frame. Text
// 100 pixels wide gives 100 + 10 + 16 + 2 = 128. Without a DC the answer is 0.
int MenuLook::WidthToShow(const wchar_t* text) const {
    HDC dc = GetDC(nullptr);
    if (!dc) return 0;
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, text, -1, &box, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    return box.right - box.left + kTextLeft + kTextRight + kFrame;
}

void MenuLook::DrawRow(HDC dc, const RECT& row, const wchar_t* text, bool opensSubMenu, MenuRowState state) const {
    // Slots 0-2 hold a plain entry's states and slots 4-6 a sub-menu entry's, so a hovered
    // sub-menu row uses slot 4 + 1 = 5.
    HBITMAP image = m_images[(opensSubMenu ? 4 : 0) + state];
    BITMAP info{};
    if (image && GetObjectW(image, sizeof(info), &info) && info.bmWidth > 0 && info.bmHeight != 0) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, image);
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        // The whole bitmap is stretched over the row. A top-down DIB reports a negative height, so
        // the height's size is used.
        StretchBlt(dc, row.left, row.top, row.right - row.left, row.bottom - row.top, source, 0, 0, info.bmWidth,
                   info.bmHeight < 0 ? -info.bmHeight : info.bmHeight, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        static const COLORREF plain[3] = {RGB(32, 32, 32), RGB(64, 64, 64), RGB(24, 24, 24)};
        HBRUSH brush = CreateSolidBrush(plain[state]);
        FillRect(dc, &row, brush);
        DeleteObject(brush);
    }
    // Transparent mode lets the text sit on the skin without a filled box behind it.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_text[state]);
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    RECT textBox{row.left + kTextLeft, row.top, row.right - kTextRight, row.bottom};
    DrawTextW(dc, text, -1, &textBox, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (opensSubMenu) {
        // The sub-menu strips are only a shade apart from the others: an arrow tells the entry opens further.
        DrawSubMenuArrow(dc, RECT{row.right - kTextRight, row.top, row.right - 4, row.bottom}, m_text[state]);
    }
    SelectObject(dc, oldFont);
}

void MenuLook::DrawFrame(HDC dc, const RECT& rect) const {
    HBRUSH brush = CreateSolidBrush(m_frame);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}
