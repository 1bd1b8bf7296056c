/*
 * Gives skinned windows their body drag, painting, placement and shape. A press on the body posts
 * a caption hit to the window chosen by the drag variant. A paint builds the whole client in an
 * off-screen buffer: the underlay, the stretched background, the window's own marks, then the
 * child controls that can draw themselves. It then copies the buffer to the screen once and draws
 * the texts last. The window is sized to the background, centred, and shaped from its transparent
 * pixels or from a key colour.
 */
#include "ui/controls/SkinDialog.h"

#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/OffscreenBuffer.h"

void DragByBody(HWND window, DragVariant variant) {
    HWND target = window;
    bool closesMenus = true;
    // The variant decides which window moves and whether skinned menus close; None returns before
    // doing either.
    switch (variant) {
    case DragVariant::OwnWindow:
        break;
    case DragVariant::MainWindow:
        SetFocus(window);
        break;
    case DragVariant::PageInHost:
        target = GetParent(GetParent(window));
        break;
    case DragVariant::KeyboardPage:
        target = GetParent(window);
        SetFocus(target);
        break;
    case DragVariant::Picture:
        target = GetParent(window);
        closesMenus = false;
        break;
    case DragVariant::Plain:
        closesMenus = false;
        break;
    case DragVariant::MenusOnly:
        target = nullptr;
        break;
    case DragVariant::None:
        return;
    }
    if (closesMenus) CloseSkinnedMenu();
    if (!target) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // A press posted as a hit on the caption, at the cursor's screen position, makes the system
    // drag the target as if by its title bar.
    PostMessageW(target, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
}

// When there is a background, OnPaint covers the whole client from its buffer, so an erase first
// would only paint it twice.
BOOL CSkinDialog::OnEraseBkgnd(HDC) { return TRUE; }

BOOL CSkinDialog::OnHelpInfo(HELPINFO*) { return TRUE; }

LRESULT CSkinDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgEndForExit) {
        OnEndForExit();
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

void CSkinDialog::OnLButtonDown(UINT, POINT) {
    DragByBody(m_hWnd, m_dragVariant);
    // Default runs after the drag is posted, as DragByBody asks of its callers.
    Default();
}

void CSkinDialog::PaintUnderBackground(HDC, const RECT&) {}
void CSkinDialog::PaintBuffer(HDC, const RECT&) {}
void CSkinDialog::PaintScreen(HDC, const RECT&) {}

void CSkinDialog::OnPaint() {
    PaintScope paint(m_hWnd);
    if (!m_imgBackground) return;
    RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom);
    if (!buffer.ok()) return;
    PaintUnderBackground(buffer.dc(), client);
    m_imgBackground->DrawStretched(buffer.dc(), client);
    PaintBuffer(buffer.dc(), client);
    // This must run before the copy: it drops the rectangles of controls it cannot draw from the
    // screen's clip, so the copy does not paint over them.
    RenderChildren(buffer.dc(), paint.dc());
    buffer.CopyTo(paint.dc());
    SetBkMode(paint.dc(), TRANSPARENT);
    // The texts go straight to the screen after the copy, which would otherwise cover them.
    PaintScreen(paint.dc(), client);
}

void CSkinDialog::RenderChildren(HDC buffer, HDC screen) {
    // A window that clips its children cannot show them through its copy: they paint themselves.
    if (GetStyle() & WS_CLIPCHILDREN) return;
    bool allDrawn = true;
    // Bottom of the z-order first, so the topmost control is drawn last.
    for (HWND child = GetWindow(GetWindow(m_hWnd, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child)) continue;
        RECT rect{};
        ::GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        // Controls outside the area being repainted are neither drawn nor excluded.
        if (!RectVisible(screen, &rect)) continue;
        CWnd* control = FromHandle(child);
        if (control && control->RenderInto(buffer, POINT{rect.left, rect.top})) continue;
        // A window we cannot draw keeps its own pixels: the copy leaves its rectangle alone.
        ExcludeClipRect(screen, rect.left, rect.top, rect.right, rect.bottom);
        allDrawn = false;
    }
    // When this paint shows the whole window and drew every control in it, the controls need not paint
    // themselves again in the same update (one request instead of one paint per control).
    RECT client = GetClientRect();
    MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    ScopedRegion shown(CreateRectRgn(0, 0, 0, 0));
    ScopedRegion rest(CreateRectRgnIndirect(&client));
    // GetRandomRgn gives the visible region in screen coordinates, so the client rectangle was
    // mapped to the screen first. An empty difference means this paint covers the whole client,
    // and validating all children cancels their own pending paints.
    if (allDrawn && shown && rest && GetRandomRgn(screen, shown.get(), SYSRGN) == 1 &&
        CombineRgn(rest.get(), rest.get(), shown.get(), RGN_DIFF) == NULLREGION)
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
}

void CSkinDialog::SizeToBackgroundAndCentre() {
    if (!m_imgBackground) return;
    int width = m_imgBackground->Width();
    int height = m_imgBackground->Height();
    RECT over{};
    HWND parent = ParentWindow();
    if (parent && ::IsWindow(parent))
        ::GetWindowRect(parent, &over);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A parent spanning x 100 to 900 with a picture 400 wide gives x = 100 + (800 - 400) / 2 =
    // 300.
    int x = over.left + ((over.right - over.left) - width) / 2;
    int y = over.top + ((over.bottom - over.top) - height) / 2;
    if (x < 0 || x > screenWidth || y < 0 || y > screenHeight) {
        // A screen narrower than the picture plus 2 puts the edge at 10 instead.
        x = screenWidth >= width + 2 ? (screenWidth - width) / 2 : 10;
        y = screenHeight >= height + 2 ? (screenHeight - height) / 2 : 10;
    }
    SetWindowPos(m_hWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinDialog::ShapeByColour(COLORREF colour, uint32_t toleranceRgb) {
    if (!m_imgBackground || colour == 0) {
        SetWindowRgn(m_hWnd, nullptr, TRUE);
        return;
    }
    HRGN region = WindowShapeFromImage(*m_imgBackground, RgbFromColorRef(colour), toleranceRgb);
    // SetWindowRgn owns the region once it succeeds; on failure the region is deleted here.
    if (region && !SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);
}

void CSkinDialog::ShapeFromBackground() {
    if (!m_imgBackground || m_imgBackground->IsOpaque()) return;
    // Flattened over a key colour that the skins do not use, the transparent pixels become that colour.
    const uint32_t key = 0xFF00FF;
    // With a tolerance of 0, only pixels that match the key exactly are cut.
    HRGN region = WindowShapeFromImage(*m_imgBackground, key, 0);
    if (region && !SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);
}
