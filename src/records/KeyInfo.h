#pragma once
// One key assignment as stored in profiles, key-configuration files and the configured key tables.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct KeyInfo {
    uint32_t FunID;          // bits 24-31 category, bits 0-23 function code
    uint8_t reserved0[16];
    int32_t MatrixInx;       // position in the device key matrix: mouse 1-20, keyboard 0-131
    uint32_t MacroID;        // macro (category 5) or bullet macro (category 12)
    uint8_t Modifiers;       // HID modifier bits
    uint8_t Key1;            // virtual-key code (250 = Fn)
    uint8_t Key2;            // second virtual-key code (mouse key combinations)
    uint8_t ModifierKey;     // virtual-key code of a lone modifier
    uint32_t Param;          // hardware code (9), extra-key value (11), packed parameters (8)
    int32_t FnIndex;         // keyboard: index into the Fn-combination matrix, -1 for none
    // Keyboard: the key's function on the Fn layer, laid out like bytes 0-35 of this record (FunID up to
    // Param). The record's fixed offsets leave 36 bytes for it: the lighting index follows at 76.
    uint8_t FnFunction[36];
    int32_t LedIndex;        // keyboard: index in the LED matrix (0-131)
    uint32_t GunColor;       // mouse: colour for the gun table (red, green, blue in bytes 0-2)
    uint8_t reserved1[4];
};
#pragma pack(pop)

static_assert(sizeof(KeyInfo) == 88);
static_assert(offsetof(KeyInfo, MatrixInx) == 20);
static_assert(offsetof(KeyInfo, MacroID) == 24);
static_assert(offsetof(KeyInfo, Modifiers) == 28);
static_assert(offsetof(KeyInfo, Param) == 32);
static_assert(offsetof(KeyInfo, FnIndex) == 36);
static_assert(offsetof(KeyInfo, FnFunction) == 40);
static_assert(offsetof(KeyInfo, LedIndex) == 76);
static_assert(offsetof(KeyInfo, GunColor) == 80);

// Function categories of FunID.
enum KeyCategory : uint8_t {
    kCatMouseButton = 1,
    kCatKeyboardKey = 2,
    kCatMultimedia = 3,
    kCatMultimedia2 = 4,
    kCatMacro = 5,
    kCatSpecial = 8,
    kCatHardware = 9,   // FUN_HW
    kCatExtraKey = 11,  // ExKey
    kCatBullet = 12,
};

// Special functions (category 8) that several parts of the program tell apart by their code.
enum SpecialFunction : uint32_t {
    kFunFireKey = 164,         // a key with two extra bytes, sent on a mouse button
    kFunDpiLock = 166,         // DPI lock ("sniper"): the parameter is the DPI level counted from 1
    kFunCustomKey = 173,       // the mouse's custom key value
    kFunGunOption = 175,       // the gun option key, with its colour
    kFunGunPreset = 192,       // gun preset: gun, sight, recoil value and fire rate packed in the parameter
    kFunGunPresetSwitch = 194, // switches gun presets on and off
};

inline uint8_t KeyCategoryOf(uint32_t funId) { return static_cast<uint8_t>(funId >> 24); }
inline uint32_t KeyCodeOf(uint32_t funId) { return funId & 0xFFFFFF; }
inline uint32_t MakeFunID(uint8_t category, uint32_t code) { return (uint32_t(category) << 24) | (code & 0xFFFFFF); }
