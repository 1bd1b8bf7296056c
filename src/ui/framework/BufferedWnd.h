#pragma once
// CBufferedWnd: a child window that draws itself whole with Render: into an off-screen buffer when it
// paints (copied to the screen at once, so it never flickers), or straight into a parent's picture when
// the parent composes its children (RenderInto). The background is never erased: Render covers it.

#include "ui/framework/Wnd.h"

class CBufferedWnd : public CWnd {
public:
    bool RenderInto(HDC dc, POINT origin) override;

protected:
    // Draws the whole client area with its top-left corner at `origin` of `dc`.
    virtual void Render(HDC dc, POINT origin) const = 0;

    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
};
