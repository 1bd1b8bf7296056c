#pragma once
// Helpers of the editor tests: opening the macro or bullet editor through the main window's button and
// acting on it from inside its own message loop, and the library files it works on.

#include <windows.h>

#include <functional>
#include <string>

#include "ui/controls/SkinDialog.h"
#include "ui/windows/TesselDlg.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {

// Clicks the main window's button `buttonId` (kIdMacro or kIdBullet); once the editor shows, runs `script`
// on it and closes it with WM_CLOSE (as its close button does), unless `closeAfter` is false (the script
// then closes it from a later action, so that the editor's own message loop runs in between). False when no
// editor of type T showed.
template <class T>
bool WithEditor(CTesselDlg& dlg, UINT buttonId, const std::function<void(T&)>& script, bool closeAfter = true) {
    bool ran = false;
    {
        WindowWatch watch(kPopupTitle, L"#32770", [&](HWND window) {
            T* editor = dynamic_cast<T*>(CWnd::FromHandle(window));
            if (!editor) return;
            ran = true;
            script(*editor);
            if (closeAfter && IsWindow(window)) PostMessageW(window, WM_CLOSE, 0, 0);
        });
        Click(dlg, buttonId);
    }
    return ran;
}

// Sends a window the click of its child button `id`.
inline void ClickChild(HWND window, UINT id) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, int(id))));
}

} // namespace windowstest
