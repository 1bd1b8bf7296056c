/*
 * Resets the pad part of a profile record and fills it with default lighting. Every effect entry
 * gets the same level, speed, style, seven colours and a mask with all bits set. Then the
 * configured default lighting, when DefaultLightingIndex finds one, becomes the current effect and
 * overwrites that entry.
 */
#include "device/pad/DevPad.h"

#include <cstring>

#include "config/GlobalVars.h"
#include "device/hid/DefaultLighting.h"
#include "records/ProfileRecord.h"

namespace {
constexpr uint32_t kDefaultColours[kEffectColours] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFF0080,
                                                      0x03C6FA, 0x6A03FA, 0xFFFFFF};
constexpr int kLightingRecordWords = 14; // the words of a pad effect entry
} // namespace

void CDevPad::FillDefaults(ProfileRecord* rec) {
    if (!rec) return;
    memset(reinterpret_cast<uint8_t*>(rec) + kPadPartBegin, 0, kPadPartEnd - kPadPartBegin);
    for (PadEffect& entry : rec->padEffects) {
        entry.level = 2;
        entry.speed = 256;
        entry.style = 5;
        memcpy(entry.colours, kDefaultColours, sizeof(entry.colours));
        entry.colourMask = 0xFFFF;
    }
    // A negative index leaves every entry at the defaults above and padCurEffect as the memset
    // left it.
    int index = DefaultLightingIndex(gVar.pad.LedParam, kLightingRecordWords, kPadEffectCount);
    if (index >= 0) {
        rec->padCurEffect = index;
        memcpy(&rec->padEffects[index], gVar.pad.LedParam + 1, sizeof(PadEffect));
    }
}
