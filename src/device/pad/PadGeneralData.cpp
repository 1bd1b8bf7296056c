/*
 * Encodes the record's current pad effect into the general-data bytes after the password. The
 * effect index becomes the code index+1, except the off entry, which is sent as 0. The speed byte
 * packs a speed code in the high nibble and the level in the low nibble. Each enabled colour
 * follows in three bytes, low byte first.
 */
#include "device/pad/PadGeneralData.h"

#include <cstring>

#include "records/ProfileRecord.h"

namespace {

constexpr int kEffectByte = 2;
constexpr int kSpeedByte = 3;
constexpr int kFlagByte = 4;
constexpr int kColourList = 5;
constexpr int kOffEffect = 10; // sent as effect code 0
constexpr uint32_t kFlaggedStyle = 6;

// Only 32, 80 and 112 map to 1 to 3; any other speed, the default 256 included, gives 4.
uint8_t SpeedCode(uint32_t speed) {
    switch (speed) {
    case 32:
        return 1;
    case 80:
        return 2;
    case 112:
        return 3;
    default:
        return 4;
    }
}

} // namespace

bool FillPadGeneral(uint8_t general[kPadGeneralDataBytes], const ProfileRecord& rec) {
    int effect = rec.padCurEffect;
    if (effect < 0 || effect >= kPadEffectCount) return false;
    const PadEffect& entry = rec.padEffects[effect];
    uint8_t code = effect == kOffEffect ? 0 : static_cast<uint8_t>(effect + 1);
    memset(general + kEffectByte, 0, kPadGeneralDataBytes - kEffectByte);
    general[kEffectByte] = code;
    // Example: speed 256 and level 2 give (4 << 4) | 2 = 0x42.
    general[kSpeedByte] = static_cast<uint8_t>((SpeedCode(entry.speed) << 4) | (entry.level & 0x0F));
    int count = 0;
    for (int i = 0; i < kEffectColours; ++i) {
        if (!(entry.colourMask & (1u << i))) continue;
        uint32_t colour = entry.colours[i];
        uint8_t* at = general + kColourList + 3 * count++;
        at[0] = static_cast<uint8_t>(colour & 0xFF);
        at[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        at[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    }
    if ((code == 1 || code == 3) && entry.style == kFlaggedStyle) general[kFlagByte] = 0x80;
    // For code 4 the flag byte holds the number of colours written, 0 to 7.
    if (code == 4) general[kFlagByte] = static_cast<uint8_t>(count);
    return true;
}
