#pragma once
// The exchange commands of the action menu: export and import of a profile (.bkm) and of the mouse key
// configuration (.kyg). They work on the current profile of g_ProList and tell the user through the prompts.

#include "config/KeyConfigData.h"

// Action menu 3: writes the current profile and the macros its keys use to a .bkm file the user picks.
void ExportProfile();
// Action menu 4: adds the profile of a .bkm file the user picks, named after the file, writes its macros
// into the library (under a folder named after the file) with new ids, makes it current and saves.
void ImportProfile();
// Action menu 5: writes the first key set of each mouse mode and their macros to a .kyg file.
void ExportKeyConfig();
// Action menu 6 (only while the mouse page is shown): makes a .kyg file the mouse's default key
// configuration: its macros go to OrgMac, the file becomes keycfg.kyg, the mouse key list takes its key
// sets, and the mouse part of the current profile is rebuilt from them.
void ImportKeyConfig();
