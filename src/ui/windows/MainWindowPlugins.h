#pragma once
// The pages, editors and pickers the main window hosts, each behind one function: this is the one place
// where each of them plugs into the main window. A page function returns the page, created hidden as a
// child of the main window, or null while the program has no such page; the main window copes with a
// missing page (its tab opens nothing, nothing is shown for it).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/windows/MainPage.h"
#include "ui/windows/TesselDlgLayout.h"

struct MainPageHost {
    HWND window = nullptr;                 // the main window
    const SkinImage* background = nullptr; // its picture; pages cut their backdrops from it
    const MainWindowLayout* layout = nullptr;
};

// The mouse picture (CKeyMarkDlg) at ptMsMarkDlg.
std::unique_ptr<CMainPage> CreateMousePicture(const MainPageHost& host);
// The mouse key page (CKeyMsDlg) in the key page area; it marks keys on `picture`.
std::unique_ptr<CMainPage> CreateMouseKeyPage(const MainPageHost& host, CMainPage* picture);
// The page of a mouse tab: DPI (CDpiDlg), lighting (by the second byte of MsFw: 0 CLedMsDlg_CedarStd,
// 3 CLedMsDlg_2Light, else CLedMsDlg_CedarSig; it previews on `picture`), system (CSysDlg), report rate
// (CRateDlg), lift-off (CLODDlg), custom (CCustomDlg).
std::unique_ptr<CMainPage> CreateMouseTabPage(const MainPageHost& host, MouseTab tab, CMainPage* picture);
// The keyboard colour page (CKBColorDlg).
std::unique_ptr<CMainPage> CreateKeyboardColourPage(const MainPageHost& host);
// The keyboard lighting page (CLedKbDlg_AlderStd) in the left panel, on `backdrop` (the tinted panel; the
// page keeps a copy).
std::unique_ptr<CMainPage> CreateKeyboardLightingPage(const MainPageHost& host, const SkinImage* backdrop);
// The pad picture (CPadMarkDlg) at ptPadDlg.
std::unique_ptr<CMainPage> CreatePadPicture(const MainPageHost& host);
// The pad lighting page (CLedPadDlg_Std) in the left panel, on `backdrop`.
std::unique_ptr<CMainPage> CreatePadLightingPage(const MainPageHost& host, const SkinImage* backdrop);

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
// The key function picker for keyboard key `keyIndex` of the current profile, run modally (a click on a
// key of the keyboard colour page in key mode).
void RunKeyboardKeyFunction(HWND owner, int keyIndex);
