#pragma once
// The menu of functions a mouse key row offers: which entries show for the configured mouse and the
// current mode, in their fixed order, with the DPI and media submenus. Entry ids are the functions' FunID.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "menuex/MenuExApi.h"

inline constexpr int kKeyMenuWidth = 178;
inline constexpr int kKeyMenuEntryHeight = 22;

// Fills the entries for mouse mode `mode` (0 to 2); returns them ready for OpenSkinnedMenu.
std::vector<MenuEntry> BuildKeyFunctionMenu(int mode);
// The number of entries of the top level (the height the menu needs).
int TopLevelEntries(const std::vector<MenuEntry>& entries);
