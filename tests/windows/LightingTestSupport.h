#pragma once
// What the lighting pages' controls send when a user works them: a button click, a choice in a drop-down,
// a new colour and the switch of a colour button.

#include <windows.h>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/framework/Wnd.h"

namespace windowstest {

// What a button does when clicked: WM_COMMAND with its id to its parent.
inline void ClickControl(CWnd& page, CWnd& control, UINT id) {
    SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control.m_hWnd));
}
// What the drop-down does when an entry of its menu is chosen.
inline void ChooseEntry(CComboBtn& combo, int id) {
    SendMessageW(combo.m_hWnd, kMsgMenuChoice, static_cast<WPARAM>(id), 0);
}
// A colour button that got a new colour.
inline void ChooseColour(CWnd& page, int button, COLORREF colour) {
    SendMessageW(page.m_hWnd, kMsgColourChosen, colour, button);
}
inline void SwitchColour(CWnd& page, int button, bool on) {
    SendMessageW(page.m_hWnd, kMsgColourToggle, on ? 1 : 0, button);
}

} // namespace windowstest
