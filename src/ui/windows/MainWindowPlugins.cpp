// The pages, editors and the key function picker are separate windows that come with their own work;
// until one of them exists in the program its function here makes nothing, and the main window shows
// nothing for it.
#include "ui/windows/MainWindowPlugins.h"

std::unique_ptr<CMainPage> CreateMousePicture(const MainPageHost&) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreateMouseKeyPage(const MainPageHost&, CMainPage*) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreateMouseTabPage(const MainPageHost&, MouseTab, CMainPage*) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreateKeyboardColourPage(const MainPageHost&) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreateKeyboardLightingPage(const MainPageHost&, const SkinImage*) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreatePadPicture(const MainPageHost&) {
    return nullptr;
}

std::unique_ptr<CMainPage> CreatePadLightingPage(const MainPageHost&, const SkinImage*) {
    return nullptr;
}

void RunMacroEditor(const MacroEditorLinks&) {}

void RunBulletEditor(const MacroEditorLinks&) {}

void RunKeyboardKeyFunction(HWND, int) {}
