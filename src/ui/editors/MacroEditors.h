#pragma once
// The macro and bullet editors as the main window sees them: what it hands them and the two functions that
// run them modally.

#include <windows.h>

#include <cstdint>
#include <functional>

struct MacroEditorLinks {
    HWND owner = nullptr;
    // Called after a rename, so the mouse key page shows the new macro names.
    std::function<void()> macroNamesChanged;
    // Called before the editor removes a macro: shows why and returns true when a key still uses it.
    std::function<bool(uint32_t macroId)> refuseRemoval;
    bool mouseKeysOnly = false; // a mouse without a keyboard: only mouse keys are offered
};

// The macro editor (CMacroDlg), run modally.
void RunMacroEditor(const MacroEditorLinks& links);
// The bullet editor (CBulletDlg), run modally.
void RunBulletEditor(const MacroEditorLinks& links);
