/*
 * Table and switch look-ups that map the program's codes to HID values for the families' key
 * translations.
 */
#include "device/hid/KeyFunctions.h"

#include "app/Log.h"
#include "records/KeyInfo.h"
#include "records/StMacro.h"

namespace {
struct MultimediaPair {
    uint8_t code;
    uint16_t usage;
};
constexpr MultimediaPair kMultimedia[] = {
    {33, 0x183}, {34, 0xCD},  {35, 0xB7},  {36, 0xB6},  {37, 0xB5},  {38, 0xE9},  {39, 0xEA},  {40, 0xE2},  {48, 0x18A},
    {49, 0x192}, {50, 0x194}, {51, 0x221}, {52, 0x223}, {53, 0x224}, {54, 0x225}, {55, 0x226}, {56, 0x227}, {57, 0x22A},
};
} // namespace

// A linear scan of the 18 pairs in which the first match wins; for example, 40 gives 0xE2, and an
// unlisted code gives 0.
uint16_t MultimediaUsage(uint32_t code) {
    for (const MultimediaPair& pair : kMultimedia)
        if (pair.code == code) return pair.usage;
    return 0;
}

uint32_t RepeatTypeCode(const StMacro& macro, const uint32_t (&codes)[4]) {
    // Clamps the index so that a repeat type of 3 or more reads codes[3]; for example, type 7
    // reads codes[3].
    return codes[macro.repeatType < 3 ? macro.repeatType : 3];
}

uint8_t ModifierBitOfVk(uint8_t vk) {
    // clang-format off
    switch (vk) {
    // The bits follow the HID modifier byte: left Ctrl, Shift, Alt and GUI in bits 0 to 3, and the
    // right keys 163, 161, 165 and 92 in bits 4 to 7.
    case 17: case 162: return 0x01;
    case 16: case 160: return 0x02;
    case 18: case 164: return 0x04;
    case 91: return 0x08;
    case 163: return 0x10;
    case 161: return 0x20;
    case 165: return 0x40;
    case 92: return 0x80;
    default: return 0;
    }
    // clang-format on
}
