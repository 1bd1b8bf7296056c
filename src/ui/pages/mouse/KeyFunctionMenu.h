#pragma once
// The menu of functions a mouse key row offers: which entries show for the configured mouse and the
// current mode, in their fixed order, with the DPI and media submenus. Entry ids are the functions' FunID.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "menuex/MenuExApi.h"

inline constexpr int kKeyMenuWidth = 178;
inline constexpr int kKeyMenuEntryHeight = 22;
// The "DPI lock" entry without a level of its own: choosing it asks for the DPI (the DPI sub-menu's lock
// entries carry their level in bits 8-15 instead).
inline constexpr uint32_t kAskDpiLockId = 0x080100A6;

// Fills the entries for mouse mode `mode` (0 to 2); returns them ready for OpenSkinnedMenu.
std::vector<MenuEntry> BuildKeyFunctionMenu(int mode);
// The number of entries of the top level (the height the menu needs).
int TopLevelEntries(const std::vector<MenuEntry>& entries);
