#include "ui/windows/MainWindowFocus.h"

#include <cwchar>

#include "ui/framework/TabOrder.h"

namespace {

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t found[32] = {};
    return window && GetClassNameW(window, found, 32) && _wcsicmp(found, name) == 0;
}

bool InMainWindow(HWND mainWindow, HWND window) {
    return window && (window == mainWindow || IsChild(mainWindow, window));
}

} // namespace

FocusKey RouteFocusKey(HWND mainWindow, const MSG& msg, bool recording) {
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
        ShowFocusCues(false);
        return FocusKey::NotMine;
    }
    const bool keyDown = msg.message == WM_KEYDOWN;
    if (recording || (!keyDown && msg.message != WM_KEYUP && msg.message != WM_CHAR)) return FocusKey::NotMine;
    if (!InMainWindow(mainWindow, msg.hwnd)) return FocusKey::NotMine;
    const WPARAM key = msg.wParam;
    if (key == VK_TAB) {
        if (keyDown) {
            const bool backwards = GetKeyState(VK_SHIFT) < 0;
            if (HWND next = NextTabStop(mainWindow, GetFocus(), backwards)) {
                SetFocus(next);
                ShowFocusCues(true, mainWindow);
            }
        }
        return FocusKey::Handled;
    }
    // An edit box takes its own keys (its Enter confirms what was typed).
    if (IsClass(msg.hwnd, L"Edit") && msg.hwnd == GetFocus()) return FocusKey::ToControl;
    // Once the keyboard moved the focus, Space and Enter press the focused button (before that they keep
    // their other uses, e.g. lighting keys in a key-reactive preview).
    if ((key == VK_SPACE || key == VK_RETURN) && FocusCuesShown() && IsClass(msg.hwnd, L"Button") &&
        msg.hwnd == GetFocus()) {
        if (keyDown) SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
        return FocusKey::Handled;
    }
    return FocusKey::NotMine;
}
