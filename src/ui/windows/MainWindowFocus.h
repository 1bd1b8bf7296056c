#pragma once
// The keyboard in the main window: Tab and Shift+Tab move the focus through its controls and its pages'
// controls (the focused one framed), Space and Enter press a focused button, and the keys typed into a
// focused edit box reach it. Called first by the main window for every message it pre-translates.

#include <windows.h>

enum class FocusKey {
    NotMine,   // the main window's own key handling decides
    Handled,   // done here: swallow the message
    ToControl, // let the focused control have it (normal processing)
};

FocusKey RouteFocusKey(HWND mainWindow, const MSG& msg, bool recording);
