/*
 * Paints CBufferedWnd through an off-screen buffer the size of the client area, or straight into a
 * given context for composition.
 */
#include "ui/framework/BufferedWnd.h"

#include "ui/framework/GdiHolders.h"
#include "ui/framework/OffscreenBuffer.h"

bool CBufferedWnd::RenderInto(HDC dc, POINT origin) {
    Render(dc, origin);
    return true;
}

void CBufferedWnd::OnPaint() {
    PaintScope paint(m_hWnd);
    const RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom);
    // If the buffer cannot be made nothing is drawn, but PaintScope still ends the paint, so the
    // area is marked valid.
    if (!buffer.ok()) return;
    Render(buffer.dc(), POINT{0, 0});
    buffer.CopyTo(paint.dc());
}

BOOL CBufferedWnd::OnEraseBkgnd(HDC) {
    // Reporting the background as erased stops the system from filling it between paints.
    return TRUE;
}
