#pragma once
// One profile: everything the user sets for the mouse, the keyboard and the pad, behind a common header.
// The record is written whole into the profile and exchange files, so every field keeps its offset.

#include <cstddef>
#include <cstdint>

#include "records/KeyInfo.h"

inline constexpr uint32_t kProfileMagic = 0xFCFB7797;
inline constexpr int kProfileRecordSize = 56256;
inline constexpr int kProfileSoundChars = 260;
inline constexpr int kProfileNameChars = 20; // 19 characters and the terminating NUL

inline constexpr int kKbKeyCount = 132;
inline constexpr int kKbEffectCount = 18;
inline constexpr int kKbColourGroupSlots = 15;
inline constexpr int kKbColourGroupFlags = 18;
inline constexpr int kKbColoursPerGroup = 150;
inline constexpr int kKbGestureCount = 7;
inline constexpr int kMouseModeCount = 3;
inline constexpr int kMouseKeySetCount = 5;
inline constexpr int kMouseKeysPerSet = 21;
inline constexpr int kMouseDpiLevels = 10;
inline constexpr int kMouseEffectCount = 14;
inline constexpr int kMsEffectColours = 8;
inline constexpr int kMouseLodLevels = 8;
inline constexpr int kPadEffectCount = 11;
inline constexpr int kEffectColours = 7; // keyboard and pad entries

#pragma pack(push, 1)

// Keyboard lighting effect entry, 14 words.
struct KbEffect {
    uint32_t level1;    // first level value, 1-16
    uint32_t level2;    // second level value, 1-16
    uint32_t direction; // 1 or 2
    uint32_t colourful; // 1 when the effect cycles colours by itself
    uint32_t colours[kEffectColours];
    uint32_t reserved0;
    uint32_t colourIndex; // 0-15: which colour of the list is used
    uint32_t reserved1;
};

// Mouse lighting effect entry, 15 words.
struct MsEffect {
    uint32_t level1; // low 4 bits are sent
    uint32_t level2; // low 4 bits are sent
    uint32_t kind;   // 3 selects the special form of some encodings
    uint32_t flag;   // non-zero sets the top bit of the colour count in some encodings
    uint32_t colours[kMsEffectColours];
    uint32_t colourMask; // bit i: colour i in use
    uint32_t reserved;
    uint32_t extra; // packed extra value
};

// Pad lighting effect entry, 14 words.
struct PadEffect {
    uint32_t level; // low nibble is sent
    uint32_t speed; // 32, 80, 112; anything else is the fourth speed
    uint32_t style; // 6 selects the flagged form
    uint32_t reserved0;
    uint32_t colours[kEffectColours];
    uint32_t colourMask; // bit i: colour i in use
    uint32_t reserved1[2];
};

struct DpiLevel {
    uint32_t x;
    uint32_t y;
    uint32_t colour;
    uint32_t off; // 1 = level disabled
};

// One device mode (hardware profile) of the mouse.
struct MouseMode {
    uint32_t reserved0;
    uint32_t reportRate; // the rate in Hz written as hexadecimal digits: 0x125, 0x250, 0x500, 0x1000
    int32_t curKeyMode;  // 0-4: the key set written to the device
    KeyInfo keySets[kMouseKeySetCount][kMouseKeysPerSet];
    uint32_t wheelLines;
    uint32_t doubleClickTime;
    uint32_t pointerSpeed;
    uint32_t pointerPrecision;
    uint32_t mouseTrails;
    DpiLevel dpi[kMouseDpiLevels];
    uint32_t separateXY;
    uint8_t reserved1[8];
    int32_t curEffect;
    MsEffect effects[kMouseEffectCount];
    uint32_t reserved2;
    uint32_t reserved3;
    uint8_t gunDataFlag;
    uint8_t reserved4[3];
    uint8_t reserved5;
    uint8_t sensorHeight;  // value + 1 millimetres
    uint8_t lodEnableMask; // bit i: lift-off level i enabled
    uint8_t reserved6;
    uint8_t lodValues[kMouseLodLevels]; // step 0-15: 0.5 mm + 0.1 mm x step
    uint8_t reserved7[28];
};

struct ProfileRecord {
    // Header
    uint32_t reserved0;
    uint32_t magic; // kProfileMagic
    uint32_t id;    // non-zero; 0 marks an empty slot in the store
    wchar_t soundFile[kProfileSoundChars];
    wchar_t name[kProfileNameChars];
    uint8_t reserved1[44];

    // Keyboard part
    uint32_t kbKeyTable; // key-table selector, 0
    uint32_t reserved2;
    KeyInfo kbKeys[kKbKeyCount];
    KeyInfo kbUnusedKeys[18];
    int32_t kbCurEffect;
    KbEffect kbEffects[kKbEffectCount];
    uint32_t kbGroupSwitchOff;
    uint16_t kbCustomGroup;
    uint8_t kbGroupFlags[kKbColourGroupFlags];
    uint32_t kbKeyColours[kKbColourGroupSlots][kKbColoursPerGroup]; // by matrix index
    KeyInfo kbGestures[kKbGestureCount];

    // Mouse part
    int32_t msCurMode; // 0-2
    uint32_t msSensorId;
    uint8_t reserved3[12];
    MouseMode msModes[kMouseModeCount];

    // Pad part
    int32_t padCurEffect; // 0-10
    PadEffect padEffects[kPadEffectCount];

    uint8_t reserved4[120];
};

#pragma pack(pop)

static_assert(sizeof(KbEffect) == 56);
static_assert(sizeof(MsEffect) == 60);
static_assert(sizeof(PadEffect) == 56);
static_assert(sizeof(DpiLevel) == 16);
static_assert(sizeof(MouseMode) == 10340);
static_assert(offsetof(MouseMode, reportRate) == 4);
static_assert(offsetof(MouseMode, curKeyMode) == 8);
static_assert(offsetof(MouseMode, keySets) == 12);
static_assert(offsetof(MouseMode, wheelLines) == 9252);
static_assert(offsetof(MouseMode, doubleClickTime) == 9256);
static_assert(offsetof(MouseMode, pointerSpeed) == 9260);
static_assert(offsetof(MouseMode, pointerPrecision) == 9264);
static_assert(offsetof(MouseMode, mouseTrails) == 9268);
static_assert(offsetof(MouseMode, dpi) == 9272);
static_assert(offsetof(MouseMode, separateXY) == 9432);
static_assert(offsetof(MouseMode, curEffect) == 9444);
static_assert(offsetof(MouseMode, effects) == 9448);
static_assert(offsetof(MouseMode, reserved2) == 10288);
static_assert(offsetof(MouseMode, gunDataFlag) == 10296);
static_assert(offsetof(MouseMode, sensorHeight) == 10301);
static_assert(offsetof(MouseMode, lodEnableMask) == 10302);
static_assert(offsetof(MouseMode, lodValues) == 10304);

static_assert(sizeof(ProfileRecord) == kProfileRecordSize);
static_assert(offsetof(ProfileRecord, magic) == 4);
static_assert(offsetof(ProfileRecord, id) == 8);
static_assert(offsetof(ProfileRecord, soundFile) == 12);
static_assert(offsetof(ProfileRecord, name) == 532);
static_assert(offsetof(ProfileRecord, kbKeyTable) == 616);
static_assert(offsetof(ProfileRecord, kbKeys) == 624);
static_assert(offsetof(ProfileRecord, kbUnusedKeys) == 12240);
static_assert(offsetof(ProfileRecord, kbCurEffect) == 13824);
static_assert(offsetof(ProfileRecord, kbEffects) == 13828);
static_assert(offsetof(ProfileRecord, kbGroupSwitchOff) == 14836);
static_assert(offsetof(ProfileRecord, kbCustomGroup) == 14840);
static_assert(offsetof(ProfileRecord, kbGroupFlags) == 14842);
static_assert(offsetof(ProfileRecord, kbKeyColours) == 14860);
static_assert(offsetof(ProfileRecord, kbGestures) == 23860);
static_assert(offsetof(ProfileRecord, msCurMode) == 24476);
static_assert(offsetof(ProfileRecord, msSensorId) == 24480);
static_assert(offsetof(ProfileRecord, msModes) == 24496);
static_assert(offsetof(ProfileRecord, padCurEffect) == 55516);
static_assert(offsetof(ProfileRecord, padEffects) == 55520);
static_assert(offsetof(ProfileRecord, reserved4) == 56136);

// The part of the record each device model owns, as byte ranges (used to zero and copy a part).
inline constexpr size_t kKeyboardPartBegin = offsetof(ProfileRecord, kbKeyTable);
inline constexpr size_t kKeyboardPartEnd = offsetof(ProfileRecord, msCurMode);
inline constexpr size_t kMousePartBegin = offsetof(ProfileRecord, msCurMode);
inline constexpr size_t kMousePartEnd = offsetof(ProfileRecord, padCurEffect);
inline constexpr size_t kPadPartBegin = offsetof(ProfileRecord, padCurEffect);
inline constexpr size_t kPadPartEnd = offsetof(ProfileRecord, reserved4);

// Lighting of a mode as one block: current effect, the entries and the two reserved words behind them.
inline constexpr size_t kMouseLightingBytes = offsetof(MouseMode, gunDataFlag) - offsetof(MouseMode, curEffect);
static_assert(kMouseLightingBytes == 852);

// A record counts as a profile when it carries the magic and a non-zero id.
inline bool IsProfileRecord(const ProfileRecord& rec) {
    return rec.magic == kProfileMagic && rec.id != 0;
}
