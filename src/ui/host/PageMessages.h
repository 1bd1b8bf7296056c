#pragma once
// Window messages between the keyboard's pages and the main window that hosts them. The keyboard picture
// posts key clicks and rubber-band selections to the main window, which hands them to the page they are for;
// the lighting page switches the picture between key mode and colour mode.

#include <windows.h>

inline constexpr UINT kMsgKeyboardKeyClick = 1153;   // to the main window: wParam the key index
inline constexpr UINT kMsgKeyboardKeysBanded = 1154; // to the main window: read the picture's SelectedKeys()
inline constexpr UINT kMsgKeyboardColourMode = 1430; // to the keyboard picture: wParam non-zero = colour mode
