/*
 * Translates a configured key function into the 32-bit code the second keyboard family keeps in
 * its matrix. Mouse buttons map through a fixed table, and keyboard keys pack two HID usages with
 * the modifier byte. Multimedia keys pack a consumer usage, and macros get a code by repeat type.
 * Every other category, like any unknown value, gives kNoHardwareCode.
 */
#include "device/keyboard/DevBirch.h"

#include "device/hid/KeyFunctions.h"
#include "records/KeyInfo.h"
#include "device/hid/VkToHid.h"
#include "records/StMacro.h"

namespace {

// Virtual key 250 with no modifiers is the Fn key, sent as 0xB00000.
constexpr uint8_t kVkFn = 250;

uint32_t MouseButtonCode(uint32_t code) {
    // clang-format off
    switch (code) {
    case 17: return 0xF010;
    case 18: return 0xF210;
    case 19: return 0xF110;
    case 20: return 0xF410;
    case 21: return 0xF310;
    case 23: return 0x130;
    // Any other mouse-button code has no hardware code.
    default: return kNoHardwareCode;
    }
    // clang-format on
}

// The consumer usage low byte first, then its high byte, then 0x0001; code 40 has a code of its own.
uint32_t MultimediaCode(uint32_t code) {
    if (code == 40) return 0x56340001;
    uint16_t usage = MultimediaUsage(code);
    if (!usage) return kNoHardwareCode;
    // Usage 0x00E9 gives (0xE9 << 24) | (0x00 << 16) | 1 = 0xE9000001.
    return (uint32_t(usage & 0xFF) << 24) | (uint32_t(usage >> 8) << 16) | 0x0001;
}

// Macro codes by repeat type.
constexpr uint32_t kMacroCodes[4] = {0x10002, 0x20002, 0x40002, 2};

} // namespace

uint32_t CDevBirch::keyinfo_to_hardware_code(const KeyInfo* key) {
    if (!key) return kNoHardwareCode;
    uint32_t code = KeyCodeOf(key->FunID);
    switch (KeyCategoryOf(key->FunID)) {
    case kCatMouseButton:
        return MouseButtonCode(code);
    case kCatKeyboardKey:
        if (key->Modifiers == 0 && key->Key1 == kVkFn) return 0xB00000;
        // Key2's usage goes in the top byte, Key1's in the next, and the modifier bits in the
        // third; the low byte is zero.
        return (uint32_t(VkToHid(key->Key2)) << 24) | (uint32_t(VkToHid(key->Key1)) << 16) |
               (uint32_t(key->Modifiers) << 8);
    case kCatMultimedia:
    case kCatMultimedia2:
        return MultimediaCode(code);
    case kCatMacro: {
        const StMacro* macro = KeyMacro(*key);
        return macro ? RepeatTypeCode(*macro, kMacroCodes) : kNoHardwareCode;
    }
    default:
        return kNoHardwareCode;
    }
}
