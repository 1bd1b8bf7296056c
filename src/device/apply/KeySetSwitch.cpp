/*
 * Maps a keyboard monitor value to a mode 1 key set. The high byte must be the mark, and the low
 * byte must equal a non-zero switch-key slot, with the first match winning. The result is -1 when
 * that set is already current.
 */
#include "device/apply/KeySetSwitch.h"

#include "records/ProfileRecord.h"

int KeySetFromMonitorValue(uint16_t value, const uint8_t switchKeys[3], const ProfileRecord* profile) {
    if (!profile || (value >> 8) != kKeySwitchMark) return -1;
    uint8_t key = static_cast<uint8_t>(value & 0xFF);
    int keySet = -1;
    for (int i = 0; i < 3 && keySet < 0; ++i)
        if (switchKeys[i] != 0 && switchKeys[i] == key) keySet = i;
    if (keySet < 0) return -1;
    if (profile->msCurMode == kKeySwitchMode && profile->msModes[kKeySwitchMode].curKeyMode == keySet) return -1;
    return keySet;
}
