#pragma once
// The mouse key configuration kept as keycfg.kyg in the user data folder, as start-up loads it.
//
// The file reader (ReadKeyConfigFile, profile exchange code) fills g_KeyCfg: it reads UserDataDir +
// "keycfg.kyg" and, only when exactly 27748 bytes were read, copies them whole into g_KeyCfg.file and
// sets g_KeyCfg.loaded to 1; otherwise it leaves loaded at 0. PrepareMouseKeyList uses file.keySets
// instead of the configured default key tables when loaded is set and file.magic is kKeyCfgMagic.

#include <cstdint>

#include "records/KeyInfo.h"

constexpr uint32_t kKeyCfgMagic = 0x7A5EEE01;
constexpr int kKeyCfgMacroBlocks = 15;
constexpr int kMacroBlockBytes = 1480;

#pragma pack(push, 1)
struct KeyConfigFileImage {
    uint32_t magic;                                            // kKeyCfgMagic
    uint8_t macroBlocks[kKeyCfgMacroBlocks][kMacroBlockBytes]; // enciphered macros, or zeros
    KeyInfo keySets[3][21];                                    // first key set of mouse modes 1, 2, 3
};
#pragma pack(pop)
static_assert(sizeof(KeyConfigFileImage) == 27748);

struct KeyConfigData {
    int loaded;              // 1 when keycfg.kyg was read whole
    KeyConfigFileImage file; // its bytes as read
};

extern KeyConfigData g_KeyCfg;

// True when g_KeyCfg holds a loaded file that starts with the magic.
inline bool KeyConfigUsable() {
    return g_KeyCfg.loaded && g_KeyCfg.file.magic == kKeyCfgMagic;
}
