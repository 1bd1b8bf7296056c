#pragma once
// Before the mouse is written: a key set that carries a gun preset (kFunGunPreset) must also
// carry the key that switches gun presets on and off (kFunGunPresetSwitch), or the presets could never
// be used on the device.

#include "records/KeyInfo.h"

inline constexpr uint32_t kGunPresetFunction = (uint32_t(kCatSpecial) << 24) | kFunGunPreset;
inline constexpr uint32_t kGunPresetSwitchFunction = (uint32_t(kCatSpecial) << 24) | kFunGunPresetSwitch;

// False when `keys` hold a gun preset but no gun preset switch.
bool GunPresetKeysComplete(const KeyInfo* keys, int count);
