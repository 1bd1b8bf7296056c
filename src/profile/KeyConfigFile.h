#pragma once
// keycfg.kyg in the user data folder: the mouse key configuration the user imported last, which start-up
// reads before it builds the mouse key list.

#include "config/KeyConfigData.h"

// Reads UserDataDir + "keycfg.kyg" into g_KeyCfg; only a read of exactly
// 27748 bytes is kept, anything else leaves g_KeyCfg.loaded at 0 without a message.
void ReadKeyConfigFile();
// Replaces UserDataDir + "keycfg.kyg" with `image`; a failure is only logged.
void WriteKeyConfigFile(const KeyConfigFileImage& image);
