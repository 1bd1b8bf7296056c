#pragma once
// Section OPT of cfg.ini, lang.ini with the skin and language lists, and the limits derived from them.

#include <cstddef>

// Clears gVar, reads section OPT (setting up the log right after Debug, Title and Ver) and then the
// device sections the family codes ask for. Returns non-zero.
int ReadOptions();
// Reads PlaySound from lang.ini, HideDrvOpt from cfg.ini and, unless bit 0 of it hides them, the
// Skins%d and Lang%d lists with the selected indexes.
void ReadLanguageAndSkins();
// Sets gVar.limits from MsFw and KbFw.
void SetMacroLimits();
// The skin folder in use, ending in a backslash, into a buffer of 260 characters.
void SkinFolder(wchar_t* buffer);

// The list entry an index selects: an index outside the list selects the first entry (null for an
// empty list), so nothing outside the stored entries is ever used.
struct ListEntry;
const ListEntry* SelectedSkin();
const ListEntry* SelectedLanguage();
