#pragma once
// What the lighting pages' controls send when a user works them: a button click, a choice in a drop-down,
// a new colour and the switch of a colour button; clicks and drags of the mouse on a picture; and the
// keyboard's lighting page with its picture, opened from the device list.

#include <windows.h>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/framework/Wnd.h"
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/windows/TesselDlg.h"
#include "windows/WindowsTestSupport.h"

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

inline POINT CentreOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// A press and release of the left button at a point of a page, as the mouse makes them.
inline void ClickAt(CWnd& page, POINT at) {
    SendMessageW(page.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(page.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

inline CLedKbDlg_AlderStd* KeyboardLighting(CTesselDlg& dlg) {
    return dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting));
}
inline CKBColorDlg* KeyboardColours(CTesselDlg& dlg) {
    return dynamic_cast<CKBColorDlg*>(dlg.PageAt(kSlotKeyboardColour));
}
// Shows the keyboard's pages (a click in the device list) and gives its lighting page and picture; false
// when either is missing.
inline bool OpenKeyboard(CTesselDlg& dlg, CLedKbDlg_AlderStd** page, CKBColorDlg** keys) {
    ClickDevice(dlg, kKeyboardDevice);
    *page = KeyboardLighting(dlg);
    *keys = KeyboardColours(dlg);
    return *page && *keys;
}

} // namespace windowstest
