#include "macro/KeyInfoLabel.h"

#include <cwchar>
#include <iterator>

#include "config/KeyNames.h"
#include "config/SensorTable.h"
#include "config/MouseDescription.h"
#include "records/KeyInfo.h"
#include "macro/MacroList.h"
#include "text/UiText.h"

namespace {

constexpr uint8_t kFnKey = 250;

// "<kind> - <macro name>", or empty when the macro is not in the list.
// A macro's label needs only its name: the summary, so that no macro file is read for a label.
std::wstring MacroLabel(bool found, const MacroSummary& macro, const std::wstring& kind) {
    if (!found) return {};
    return kind + L" - " + std::wstring(macro.name, wcsnlen(macro.name, kMacroNameChars));
}

// The DPI-lock ("sniper") key shows the DPI it locks to: the sensor's DPI value at position parameter - 1.
// Without a sensor description, or for a position the sensor does not have, the text stands alone.
std::wstring SniperLabel(uint32_t param) {
    int dpi = pSensorCfg ? SensorDpiAt(pSensorCfg->Sensor, static_cast<int>(param) - 1) : 0;
    if (dpi == 0) return UiText.tc_snipe;
    return UiText.tc_snipe + L" - " + std::to_wstring(dpi);
}

// "<preset> <gun> + <sight>" of a gun preset: gun in parameter bits 0-3, sight in bits 4-7.
std::wstring GunPresetLabel(uint32_t param) {
    const std::wstring gunName = GunName(param & 0x0F);
    std::wstring sight;
    switch ((param >> 4) & 0x0F) {
    case 0: sight = UiText.tc_chiji(15); break;
    case 1: sight = L"4X"; break;
    case 2: sight = UiText.tc_chiji(6); break;
    default: break;
    }
    return UiText.tc_chiji(14) + L" " + gunName + L" + " + sight;
}

// Labels of the mouse, multimedia and special functions, by function code alone.
std::wstring FunctionLabel(uint32_t code, uint32_t param) {
    switch (code) {
    case 17: return UiText.tc_click;
    case 18: return UiText.tc_middle;
    case 19: return UiText.tc_menu;
    case 20: case 54: return UiText.tc_forward;
    case 21: case 53: return UiText.tc_back;
    case 22: return UiText.tc_dclick;
    case 23: return UiText.tc_three;
    case 24: return UiText.tc_scrollup;
    case 25: return UiText.tc_scrolldown;
    case 33: return UiText.tc_kbmedia_msel;
    case 34: return UiText.tc_PL;
    case 35: return UiText.tc_stop;
    case 36: return UiText.tc_pre_media;
    case 37: return UiText.tc_next_media;
    case 38: return UiText.tc_vol_up;
    case 39: return UiText.tc_vol_dw;
    case 40: return UiText.tc_mute;
    case 48: return UiText.tc_kbmedia_mail;
    case 49: return UiText.tc_kbmedia_cal;
    case 50: return UiText.tc_kbmedia_explore;
    case 51: return UiText.tc_kbmedia_search;
    case 52: return UiText.tc_kbmedia_main;
    case 55: return UiText.tc_kbmedia_stop;
    case 56: return UiText.tc_kbmedia_refresh;
    case 57: return UiText.tc_kbmedia_favor;
    case 162: return UiText.tc_key_off;
    case 163: return L"Shift";
    case kFunDpiLock: return SniperLabel(param);
    case 167: return UiText.tc_rgb;
    case 168: return UiText.tc_dpiadd;
    case 169: return UiText.tc_dpisub;
    case 170: return UiText.tc_dpiloop;
    case 171: return UiText.tc_mdsw;
    case 172: return UiText.tc_reportsw;
    case kFunCustomKey: return UiText.tc_customkey;
    case 174: return UiText.tc_rgbsw;
    case kFunGunOption: return UiText.tc_keysnipe;
    case 176: return UiText.tc_msg(16);
    case 177: return UiText.tc_msg(17);
    case 178: return UiText.tc_speed + L" +";
    case 179: return UiText.tc_speed + L" -";
    case 180: case 183: return UiText.tc_msg(20);
    case 181: return UiText.tc_brightness + L" +";
    case 182: return UiText.tc_brightness + L" -";
    case kFunGunPreset: return GunPresetLabel(param);
    case kFunGunPresetSwitch: return UiText.tc_chiji(3);
    default: return {};
    }
}

}  // namespace

std::wstring KeyInfoLabel(const KeyInfo& keyinfo) {
    const uint8_t category = KeyCategoryOf(keyinfo.FunID);
    const uint32_t code = KeyCodeOf(keyinfo.FunID);
    MacroSummary macro;
    if (category == kCatMacro) return MacroLabel(FindMacroSummary(keyinfo.MacroID, &macro), macro, UiText.tc_mac_def);
    if (category == kCatBullet)
        return MacroLabel(FindBulletSummary(keyinfo.MacroID, &macro), macro, UiText.tc_bullet(14));
    if (category == kCatKeyboardKey) {
        if (keyinfo.Modifiers == 0 && keyinfo.Key1 == kFnKey) return L"Fn";
        return ComboText(keyinfo.Modifiers, keyinfo.Key1, keyinfo.Key2);
    }
    if (code == kFunFireKey) return UiText.tc_fire + L" - " + FireButtonName((keyinfo.Param >> 16) & 0xFF);
    // A hardware function or extra key beyond the configured ones has no name of its own.
    if (category == kCatHardware) return code < 4 ? UiText.tc_hw(code + 1) : std::wstring();
    if (category == kCatExtraKey) return code < 6 ? UiText.tc_ex(code + 1) : std::wstring();
    return FunctionLabel(code, keyinfo.Param);
}

std::wstring FireButtonName(uint8_t button) {
    switch (button) {
    case 240: return UiText.tc_click;
    case 241: return UiText.tc_menu;
    case 242: return UiText.tc_middle;
    case 243: return UiText.tc_forward;
    case 244: return UiText.tc_back;
    case 245: return UiText.tc_titlt1;
    case 246: return UiText.tc_titlt2;
    default: return KeyName(button);
    }
}

std::wstring GunName(int gun) {
    static const wchar_t* const kBuiltInGunNames[] = {L"M4", L"AKM", L"M16", L"UMP9", L"SCAR-L", L"TOMPSON", L"UZI"};
    std::wstring name = UiText.tc_gunname(gun + 1);
    if (name.empty() && gun >= 0 && gun < static_cast<int>(std::size(kBuiltInGunNames))) name = kBuiltInGunNames[gun];
    return name;
}
