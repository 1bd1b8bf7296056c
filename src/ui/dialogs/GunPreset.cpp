/*
 * Converts between a gun preset's working values and the KeyInfo record that stores them, and
 * seeds each gun's starting values from the global configuration. UnpackGunPreset forces
 * out-of-range gun and sight numbers back to 0.
 */
#include "ui/dialogs/GunPreset.h"

#include "config/GlobalVars.h"

namespace {
const wchar_t* const kStems[kGunCount] = {L"gun-m4",     L"gun-akm",     L"gun-m16", L"gun-p9",
                                          L"gun-scar-l", L"gun-TOMPSON", L"gun-UZI"};
// Red, blue, green, cyan, magenta, yellow, white as Windows colour values.
const uint32_t kColours[kGunCount] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
} // namespace

const wchar_t* GunImageStem(int gun) {
    return gun >= 0 && gun < kGunCount ? kStems[gun] : L"";
}

int ConfiguredRecoil(int gun, int sight) {
    // Three sights per gun, so gun 2 with sight 1 reads GunValue[7]; an index outside the table
    // gives 0.
    const int index = 3 * gun + sight;
    return index >= 0 && index < kGunValues ? gVar.ms.GunValue[index] : 0;
}

GunPreset InitialGunPreset(int gun) {
    GunPreset preset;
    preset.gun = gun;
    preset.recoil = ConfiguredRecoil(gun, 0);
    // A configured fire rate of 0 or 1 falls back to 25.
    preset.fireRate = gVar.ms.ShootSpeed > 1 ? gVar.ms.ShootSpeed : 25;
    preset.colour = gun >= 0 && gun < kGunCount ? kColours[gun] : 0;
    return preset;
}

uint32_t PackGunParameter(const GunPreset& p) {
    // Each field is masked to its width and bits 8 to 15 stay zero. Example: gun 3, sight 2,
    // recoil 40 and fire rate 25 give 0x19280023.
    return (uint32_t(p.gun) & 0xF) | ((uint32_t(p.sight) & 0xF) << 4) | ((uint32_t(p.recoil) & 0xFF) << 16) |
           ((uint32_t(p.fireRate) & 0xFF) << 24);
}

KeyInfo GunPresetKey(const GunPreset& preset) {
    KeyInfo key{};
    key.FunID = preset.tab == 1 ? kBulletFunId : kGunPresetFunId;
    key.Param = PackGunParameter(preset);
    key.GunColor = preset.colour;
    key.MacroID = preset.bulletId;
    return key;
}

bool UnpackGunPreset(const KeyInfo& key, GunPreset* preset) {
    // A gun preset needs the exact function id, while any id in the bullet category counts as a
    // bullet macro. The tab and the bullet id follow from which of the two matched.
    const bool gun = key.FunID == kGunPresetFunId;
    const bool bullet = KeyCategoryOf(key.FunID) == kCatBullet;
    if (!gun && !bullet) return false;
    preset->tab = bullet ? 1 : 0;
    preset->gun = key.Param & 0xF;
    if (preset->gun >= kGunCount) preset->gun = 0;
    preset->sight = (key.Param >> 4) & 0xF;
    if (preset->sight > 2) preset->sight = 0;
    preset->recoil = (key.Param >> 16) & 0xFF;
    preset->fireRate = (key.Param >> 24) & 0xFF;
    preset->colour = key.GunColor;
    preset->bulletId = bullet ? key.MacroID : 0;
    return true;
}
