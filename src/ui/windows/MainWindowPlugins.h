#pragma once
// The keyboard key picker the main window runs, behind one function (the pages plug in through
// ui/pages/PageList.h; the macro and bullet editors are ui/editors/MacroEditors.h).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/editors/MacroEditors.h"
#include "ui/host/MainPage.h"

// The key function picker for keyboard key `keyIndex` of the current profile, run modally (a click on a
// key of the keyboard colour page in key mode).
void RunKeyboardKeyFunction(HWND owner, int keyIndex);
