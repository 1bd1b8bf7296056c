#pragma once
// The vertical scroll bar of a dark list drawn dark: a dark track and a lighter thumb where the system's
// light bar would stand. Stateless; the list calls it after each message that may have redrawn its bar
// (non-client paint, scrolling, items added or removed). Clicks and dragging stay the system's.

#include <windows.h>

// Paints `window`'s vertical scroll bar, when it shows one, from its scroll information.
void PaintDarkScrollBar(HWND window);
// The colours (COLORREF): the track and the thumb (3:1 on the track).
inline constexpr COLORREF kDarkScrollTrack = RGB(16, 19, 24);
inline constexpr COLORREF kDarkScrollThumb = RGB(107, 117, 137);
