#pragma once
// One macro or bullet macro: a fixed 1480-byte little-endian record, copied and stored as one block.

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kMacroMagic = 0xFAFB88A0;
inline constexpr int kMacroRecordSize = 1480;
inline constexpr int kMacroEventSlots = 171;
inline constexpr int kMacroNameChars = 40;                    // 39 characters and the terminating NUL
inline constexpr uint32_t kMacroFlagEventsDirty = 1u << 31;   // event list changed, not yet written
inline constexpr uint32_t kMacroFlagSettingsDirty = 1u << 30; // settings or name changed, not yet written
inline constexpr uint32_t kMacroDirtyFlags = kMacroFlagEventsDirty | kMacroFlagSettingsDirty;
inline constexpr uint8_t kMacroLocked = 199; // lock byte of a locked bullet macro

// Repeat types.
enum MacroRepeatType : uint32_t {
    kRepeatCount = 0, // repeat a count of times
    kRepeatSecond = 1,
    kRepeatThird = 2,
};

// Event codes: 1-239 are Windows virtual-key codes; the rest are mouse events.
enum MacroEventCode : uint8_t {
    kEvLeftButton = 240,
    kEvRightButton = 241,
    kEvMiddleButton = 242,
    kEvForwardButton = 243,
    kEvBackButton = 244,
    kEvWheelUp = 245,   // by amount
    kEvWheelDown = 246, // by amount
    kEvMoveUp = 247,    // negative Y by amount
    kEvMoveDown = 248,  // positive Y by amount
    kEvMoveLeft = 249,  // negative X by amount
    kEvMoveRight = 250, // positive X by amount
    kEvSpecial = 251,   // no amount, no device form of its own
};

#pragma pack(push, 1)
struct MacroEvent {
    uint8_t code;   // event code
    uint8_t amount; // amount of codes 245-251, else 0
    uint16_t down;  // 1 press, 0 release
    uint32_t delay; // milliseconds to wait after the event
};

struct StMacro {
    uint32_t magic;      // kMacroMagic
    uint32_t id;         // from MakeTimeId; key assignments refer to the macro by it
    uint32_t flags;      // kMacroFlag* bits
    uint32_t autoDelay;  // 1 on, 0 off
    uint32_t repeatType; // MacroRepeatType
    wchar_t name[kMacroNameChars];
    uint8_t Macro_Buffer_ID; // device macro buffer given by the device programming; 0 none
    uint8_t reserved0;
    uint8_t lock; // kMacroLocked for a locked bullet macro
    uint8_t reserved1;
    uint16_t repeatCount; // with kRepeatCount; at least 1
    MacroEvent events[kMacroEventSlots];
    uint8_t reserved2[6];
};
#pragma pack(pop)

static_assert(sizeof(wchar_t) == 2);
static_assert(sizeof(MacroEvent) == 8);
static_assert(sizeof(StMacro) == kMacroRecordSize);
static_assert(offsetof(StMacro, id) == 4);
static_assert(offsetof(StMacro, flags) == 8);
static_assert(offsetof(StMacro, autoDelay) == 12);
static_assert(offsetof(StMacro, repeatType) == 16);
static_assert(offsetof(StMacro, name) == 20);
static_assert(offsetof(StMacro, Macro_Buffer_ID) == 100);
static_assert(offsetof(StMacro, lock) == 102);
static_assert(offsetof(StMacro, repeatCount) == 104);
static_assert(offsetof(StMacro, events) == 106);
static_assert(offsetof(StMacro, reserved2) == 1474);

// The code word is bytes 0 and 1 of a slot (code and amount).
inline uint16_t EventCodeWord(const MacroEvent& e) {
    return static_cast<uint16_t>(e.code | (e.amount << 8));
}
// A slot whose code word and delay are both zero ends the event list.
inline bool IsEndOfEvents(const MacroEvent& e) {
    return EventCodeWord(e) == 0 && e.delay == 0;
}

inline bool IsMouseButtonCode(uint8_t code) {
    return code >= kEvLeftButton && code <= kEvBackButton;
}
// Codes that carry an amount instead of a press/release.
inline bool IsAmountCode(uint8_t code) {
    return code >= kEvWheelUp && code <= kEvSpecial;
}
// Shift, Ctrl, Alt and the Windows keys as virtual-key codes.
inline bool IsModifierVk(uint8_t vk) {
    switch (vk) {
    case 16:
    case 160:
    case 161:
    case 17:
    case 162:
    case 163:
    case 18:
    case 164:
    case 165:
    case 91:
    case 92:
        return true;
    default:
        return false;
    }
}
