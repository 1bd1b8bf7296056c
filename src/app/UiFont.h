#pragma once
// The process-wide user-interface font and the classification of the running Windows version.

#include <windows.h>

#include <string>
#include <string_view>

// The font every skinned window and control draws its texts with; null until CreateUiFont.
extern HFONT UiFont;

// Creates UiFont of height `fontSize`: the face `fontName` when it is set and ProgramDir holds appfont.ttf
// (which is then registered as a private font), else "MS Shell Dlg". `texts` are what the windows will
// draw with it (the loaded language's texts): when that face has no glyphs for some of their characters
// (a script the shipped font lacks, such as Chinese), an installed system face that has them takes its
// place at the same height. Returns true when appfont.ttf was registered.
bool CreateUiFont(const wchar_t* fontName, int fontSize, std::wstring_view texts = {});

// Chooses UiFont again for `texts` (the texts of a language just loaded): the font CreateUiFont made when
// it has all their characters, else a covering system face. UiFont is then a new font and the old one is
// deleted: controls that draw with the UI font read UiFont when they paint, never a copy of the handle.
void ChooseUiFontFor(std::wstring_view texts);

// A font like `wanted` that draws `texts`: `wanted` itself when its face has all their characters, else
// the same height and weight in an installed face that has them (or fewer missing); never null when
// `wanted` can be made.
HFONT CreateFontCovering(const LOGFONTW& wanted, std::wstring_view texts);

// The face to draw `texts` with when `font` lacks some of their characters: the installed face that
// lacks none (system UI faces first), else the one that lacks the fewest if it lacks fewer than `font`;
// empty when `font` has them all or no face does better.
std::wstring FallbackFaceFor(HFONT font, std::wstring_view texts);

// How many distinct drawn characters of `texts` (controls and spaces left out) `font` has no glyph for.
size_t MissingGlyphCount(HFONT font, std::wstring_view texts);

// 1, 2 for the 9x family (4.x below / from minor 90), 3 NT 5.0, 4 NT 5.x, 5 NT 6.0, 6 NT 6.1, 7 NT 6.2 and
// the later systems the manifest names (6.3, 10), 0 else.
int OsVersionCode();
int OsVersionCodeFor(DWORD platformId, DWORD major, DWORD minor);
