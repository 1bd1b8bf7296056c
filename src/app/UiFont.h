#pragma once
// The process-wide user-interface font and the classification of the running Windows version.

#include <windows.h>

// The font every skinned window and control draws its texts with; null until CreateUiFont.
extern HFONT UiFont;

// Creates UiFont of height `fontSize`: the face `fontName` when it is set and ProgramDir holds appfont.ttf
// (which is then registered as a private font), else "MS Shell Dlg". Returns true when appfont.ttf was
// registered.
bool CreateUiFont(const wchar_t* fontName, int fontSize);

// 1, 2 for the 9x family (4.x below / from minor 90), 3 NT 5.0, 4 NT 5.x, 5 NT 6.0, 6 NT 6.1, 7 NT 6.2 and
// the later systems the manifest names (6.3, 10), 0 else.
int OsVersionCode();
int OsVersionCodeFor(DWORD platformId, DWORD major, DWORD minor);
