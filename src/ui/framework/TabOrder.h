#pragma once
// Keyboard focus through a window's controls in the order they stand (children before their siblings'
// children, in z-order), also into child windows and pages: the skinned buttons carry no tab stops of their
// own, and pages are windows of their own, so the dialog manager's Tab cannot reach them.

#include <windows.h>

#include <vector>

// The controls of `root` that can take the keyboard focus: visible, enabled buttons, edit boxes and tree
// views, and any visible, enabled window with WS_TABSTOP, in tab order.
std::vector<HWND> TabStops(HWND root);
// The control after `current` (before it with `backwards`), wrapping round; the first (last) when `current`
// is none of them; null when `root` has none.
HWND NextTabStop(HWND root, HWND current, bool backwards);

// Whether controls show which of them has the keyboard focus: on once the keyboard moves the focus in the
// window `root`, off again at a mouse click (so that a click leaves no focus frame behind) and when that
// window is gone. Switching it repaints the focused window.
bool FocusCuesShown();
void ShowFocusCues(bool shown, HWND root = nullptr);
