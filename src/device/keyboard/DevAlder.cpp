#include "device/keyboard/DevAlder.h"

#include "device/hid/KeyFunctions.h"
#include "records/KeyInfo.h"
#include "device/hid/VkToHid.h"
#include "records/StMacro.h"

namespace {

constexpr uint8_t kVkFn = 250;
constexpr uint8_t kVkEnter = 0x0D;
constexpr int kMainEnterMatrix = 81;
constexpr int kKeypadEnterMatrix = 130;

uint32_t MouseButtonCode(uint32_t code) {
    // clang-format off
    switch (code) {
    case 17: return 0x70000F0;
    case 18: return 0x70000F2;
    case 19: return 0x70000F1;
    case 20: return 0x70000F3;
    case 21: return 0x70000F4;
    case 23: return 0x130;
    default: return kNoHardwareCode;
    }
    // clang-format on
}

// A lone modifier is its own usage; several modifiers without a key have no code (0).
uint32_t ModifiersOnlyCode(uint8_t modifiers) {
    // clang-format off
    switch (modifiers) {
    case 0x01: return 0x60000E0;
    case 0x02: return 0x60000E1;
    case 0x04: return 0x60000E2;
    case 0x08:
    case 0x80: return 0x60000E3;
    case 0x10: return 0x60000E4;
    case 0x20: return 0x60000E5;
    case 0x40: return 0x60000E6;
    default: return 0;
    }
    // clang-format on
}

uint32_t KeyboardKeyCode(const KeyInfo& key) {
    if (key.Modifiers == 0 && key.Key1 == kVkFn) return 0x20000000;
    if (key.Key1 == 0 && key.Modifiers != 0) return ModifiersOnlyCode(key.Modifiers);
    uint32_t usage = VkToHid(key.Key1);
    // The main Enter and the keypad Enter share one virtual key; the matrix position tells them apart.
    if (key.Key1 == kVkEnter && key.MatrixInx == kMainEnterMatrix) usage = 0x28;
    if (key.Key1 == kVkEnter && key.MatrixInx == kKeypadEnterMatrix) usage = 0x58;
    return (uint32_t(key.Modifiers) << 8) | usage;
}

// Special function 164: a key with the parameter's two extra bytes. The modifier keys' usages are
// what the virtual-key table gives them; mouse-button codes 240-246 pass unchanged.
uint32_t KeyWithParameterCode(uint32_t param) {
    uint8_t vk = uint8_t(param >> 16);
    uint32_t k = (vk >= kEvLeftButton && vk <= kEvWheelDown) ? vk : VkToHid(vk);
    return ((param & 0xFF) << 24) | (((param >> 8) & 0xFF) << 16) | (k << 8) | 0x20;
}

uint32_t SpecialCode(const KeyInfo& key) {
    uint32_t code = KeyCodeOf(key.FunID);
    static constexpr uint32_t kLighting[] = {0xB000300, 0x12000300, 0xD000100, 0xD000200,
                                             0xD000300, 0xC000100,  0xC000200, 0xC000300};
    if (code >= 176 && code <= 183) return kLighting[code - 176];
    // clang-format off
    switch (code) {
    case 23: return 0x130;
    case 162: return 0;
    case 166: return 0x8140;
    case 167: return 0x250;
    case 168: return 0x2040;
    case 169: return 0x4040;
    case 170: return 0x40;
    case 171: return 0x650;
    case 164: return KeyWithParameterCode(key.Param);
    default: return kNoHardwareCode;
    }
    // clang-format on
}

// Macro codes by repeat type; the low byte takes the macro buffer number when the matrix is built.
constexpr uint32_t kMacroCodes[4] = {0x10000100, 0x10000500, 0x10000400, 0x10000000};

} // namespace

uint32_t CDevAlder::keyinfo_to_hardware_code(const KeyInfo* key) {
    if (!key) return kNoHardwareCode;
    uint32_t code = KeyCodeOf(key->FunID);
    switch (KeyCategoryOf(key->FunID)) {
    case kCatMouseButton:
        return MouseButtonCode(code);
    case kCatKeyboardKey:
        return KeyboardKeyCode(*key);
    case kCatMultimedia:
    case kCatMultimedia2: {
        uint16_t usage = MultimediaUsage(code);
        return usage ? 0x4000000 | usage : kNoHardwareCode;
    }
    case kCatMacro: {
        const StMacro* macro = KeyMacro(*key);
        return macro ? RepeatTypeCode(*macro, kMacroCodes) : kNoHardwareCode;
    }
    case kCatSpecial:
        return SpecialCode(*key);
    case kCatHardware:
        return key->Param;
    default:
        return kNoHardwareCode;
    }
}
