#pragma once
// A gun preset key's settings and how they sit in a KeyInfo: gun in parameter bits 0-3, sight in 4-7,
// recoil amount in 16-23, fire rate in 24-31; the colour at offset 80; the bullet macro id as MacroID.

#include <cstdint>

#include "records/KeyInfo.h"

inline constexpr int kGunCount = 7;
inline constexpr uint32_t kGunPresetFunId = 0x080000C0;
inline constexpr uint32_t kBulletFunId = 0x0C000000;

struct GunPreset {
    int tab = 0; // 0 gun preset, 1 bullet macro
    int gun = 0;
    int sight = 0;
    int recoil = 0;
    int fireRate = 0;
    uint32_t colour = 0;
    uint32_t bulletId = 0;
    int gunSwitch = 0; // the profile's gun-preset switch
};

// The picture stem of a gun (0 to 6).
const wchar_t* GunImageStem(int gun);
// The working values a gun starts with: sight 0, the configured recoil, fire rate and colour.
GunPreset InitialGunPreset(int gun);
// The configured recoil amount of a gun and sight (GunValue[3 x gun + sight]).
int ConfiguredRecoil(int gun, int sight);
uint32_t PackGunParameter(const GunPreset& preset);
// The key for a preset (FunID by tab, parameter, colour, bullet id).
KeyInfo GunPresetKey(const GunPreset& preset);
// Reads a key back: true when it is a gun preset (8/192) or a bullet macro (12).
bool UnpackGunPreset(const KeyInfo& key, GunPreset* preset);
