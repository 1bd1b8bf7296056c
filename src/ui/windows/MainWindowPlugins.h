#pragma once
// The editors and the keyboard key picker the main window runs, each behind one function (the pages plug
// in through ui/pages/PageList.h).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/host/MainPage.h"

// What the macro and bullet editors are given by the main window.
struct MacroEditorLinks {
    HWND owner = nullptr;
    CMainPage* mouseKeyPage = nullptr; // refreshed by the editor after a change
    // Called before the editor removes a macro: shows why and returns true when a key still uses it.
    std::function<bool(uint32_t macroId)> refuseRemoval;
    bool mouseKeysOnly = false; // a mouse without a keyboard: only mouse keys are offered
};
// The macro editor (CMacroDlg), run modally.
void RunMacroEditor(const MacroEditorLinks& links);
// The bullet editor, run modally.
void RunBulletEditor(const MacroEditorLinks& links);
// The key function picker for keyboard key `keyIndex` (0 to 149) of the current profile, run modally (a
// click on a key of the keyboard colour page in key mode); stores the choice and, with ApplyNow, writes the
// keyboard's keys.
void RunKeyboardKeyFunction(IPageHost& host, int keyIndex);
