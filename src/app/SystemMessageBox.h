#pragma once
// Every plain system message box of the program goes through here so tests can record them
// (text, caption, icon) and answer them without a window.

#include <functional>
#include <string>
#include <windows.h>

#include "app/ConfigMessageBatch.h"

// Shows MessageBoxW(owner, text, caption, type) unless a handler is installed; returns the button id.
int SystemMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The two forms the configuration readers use (ConfigMessageBatch.h: repeats of a kind show once).
inline void ShowConfigError(const wchar_t* text) { ShowConfigMessage(text, text, L"Error", MB_ICONERROR); }
inline void ShowConfigWarning(const wchar_t* text) { ShowConfigMessage(text, text, L"Warning", MB_ICONWARNING); }

struct SystemMessage {
    std::wstring text;
    std::wstring caption;
    UINT type;
};
using SystemMessageHandler = std::function<int(const SystemMessage&)>;
// Installs a handler that replaces the real box (nullptr restores it).
void SetSystemMessageHandler(SystemMessageHandler handler);
