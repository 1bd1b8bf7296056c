/*
 * Paints a window's vertical scroll bar over the system one. It reads the bar's rectangle and the
 * scroll information, fills the track with one colour and draws a thumb whose length and offset
 * are scaled from the page and the position. Nothing is kept between calls.
 */
#include "ui/controls/DarkScrollBar.h"

#include <algorithm>

#include "ui/framework/GdiHolders.h"

namespace {
constexpr int kThumbInset = 3; // the thumb is narrower than the bar
constexpr int kThumbMinLength = 16;
} // namespace

void PaintDarkScrollBar(HWND window) {
    if (!window || !(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL)) return;
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    if (!GetScrollBarInfo(window, OBJID_VSCROLL, &bar) || (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(window, SB_VERT, &info)) return;
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    RECT track = bar.rcScrollBar; // screen coordinates
    // The bar's rectangle is in screen coordinates, while the window DC starts at the window's
    // top-left corner, so the rectangle is shifted by the window's origin.
    OffsetRect(&track, -windowRect.left, -windowRect.top);
    const int length = track.bottom - track.top;
    if (length <= 0) return;

    HDC dc = GetWindowDC(window);
    if (!dc) return;
    {
        ScopedBrush back(CreateSolidBrush(kDarkScrollTrack));
        FillRect(dc, &track, back.get());
        const int range = std::max(1, info.nMax - info.nMin + 1);
        const int page = std::clamp(static_cast<int>(info.nPage), 1, range);
        // When the page covers the whole range there is nothing to scroll, and only the track is
        // drawn.
        if (page < range) {
            // Example: a 200-pixel track, range 0 to 99 and a page of 10 give a thumb of 200 * 10
            // / 100 = 20 pixels. At position 45 of a travel of 90, the offset is 180 * 45 / 90 =
            // 90.
            const int thumbLength = std::max(kThumbMinLength, length * page / range);
            const int travel = std::max(0, range - page);
            const int position = info.nTrackPos && (info.fMask & SIF_TRACKPOS) ? info.nTrackPos : info.nPos;
            const int offset =
                travel ? (length - thumbLength) * std::clamp(position - info.nMin, 0, travel) / travel : 0;
            RECT thumb{track.left + kThumbInset, track.top + offset, track.right - kThumbInset,
                       track.top + offset + thumbLength};
            ScopedBrush fill(CreateSolidBrush(kDarkScrollThumb));
            FillRect(dc, &thumb, fill.get());
        }
    }
    // The inner block ends the brushes before the window DC is released.
    ReleaseDC(window, dc);
}
