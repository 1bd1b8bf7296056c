/*
 * Scans a key set once for gun preset and switch functions, failing only when a preset lacks its
 * switch.
 */
#include "ui/windows/GunPresetCheck.h"

bool GunPresetKeysComplete(const KeyInfo* keys, int count) {
    bool preset = false, presetSwitch = false;
    // A null `keys` or a count of zero or less scans nothing, so the set counts as complete.
    for (int i = 0; keys && i < count; ++i) {
        preset = preset || keys[i].FunID == kGunPresetFunction;
        presetSwitch = presetSwitch || keys[i].FunID == kGunPresetSwitchFunction;
    }
    return !preset || presetSwitch;
}
