// Reading of the default key table of one mouse mode: keys K<n>_<mode> of a sensor section.

#include <cstring>
#include <cwchar>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/MouseKeyTable.h"
#include "config/ValueReaders.h"

namespace {

// The gun preset parameter: the low byte as given, the recoil value (bits 16-23) as given or from the
// GunValue table, the fire rate (bits 24-31) as given or from ShootSpeed, and the gun kind's colour.
// Returns false when the recoil value must come from the table but gun and sight point outside it.
bool PackGunPreset(uint32_t param, KeyInfo& key) {
    const MouseDescription& ms = gVar.ms;
    uint32_t value = (param >> 16) & 0xFF;
    if (value == 0) {
        uint32_t gun = param & 0xF;
        uint32_t sight = (param >> 4) & 0xF;
        uint32_t index = 3 * gun + sight;
        if (gun >= kGunKinds || sight >= 3 || index >= kGunValues) return false;
        value = ms.GunValue[index];
    }
    uint32_t rate = (param >> 24) & 0xFF;
    if (rate == 0) rate = ms.ShootSpeed > 1 ? (ms.ShootSpeed & 0xFF) : 25;
    key.Param = (param & 0xFF) | (value << 16) | (rate << 24);
    uint32_t colourIndex = (param >> 8) & 0xF;
    key.GunColor = colourIndex < kGunColours ? ms.GunColor[colourIndex] : 0;
    return true;
}

void SetSpecialFunction(uint32_t code, uint32_t param, KeyInfo& key) {
    switch (code) {
    case kFunFireKey:
    case kFunDpiLock:
    case kFunGunOption:
        key.Param = param;
        break;
    case kFunCustomKey:
        key.Param = param;
        gVar.ms.CustomKeyValue = param;
        break;
    case kFunGunPreset:
        if (!PackGunPreset(param, key)) {
            ShowConfigError(L"Wrong gun index");
            key = KeyInfo{};
        }
        break;
    default:
        break;
    }
}

void SetKey(uint32_t type, uint32_t code, uint32_t param, uint32_t extra, KeyInfo& key) {
    key.FunID = (type << 24) + (code & 0xFF);
    key.MatrixInx = static_cast<int32_t>(extra & 0xFF);
    switch (type) {
    case kCatKeyboardKey:
        key.FunID = 0x020000A1;
        key.Key1 = static_cast<uint8_t>(code);
        key.Key2 = static_cast<uint8_t>(code >> 8);
        key.Modifiers = static_cast<uint8_t>(param & 0x0F);
        break;
    case kCatMacro:
    case kCatBullet:
        key.FunID = type << 24;
        key.MacroID = param;
        break;
    case kCatSpecial:
        SetSpecialFunction(code, param, key);
        break;
    case kCatHardware:
        if (code > 3) ShowConfigError(L"Wrong FUN_HW Index");
        key.Param = param;
        break;
    case kCatExtraKey:
        if (code > 5) {
            ShowConfigError(L"Wrong ExKey Index");
            break;
        }
        key.Param = static_cast<uint32_t>(gVar.ms.ExKey[code]);
        if (key.Param == 0) ShowConfigError(L"UnSet ExKey Value");
        break;
    default:
        break;
    }
}

} // namespace

int ReadMouseKeyTable(const IniSection& section, int mode, KeyInfo* out) {
    int found = 0;
    for (int n = 1; n <= kMouseKeys; ++n) {
        KeyInfo& key = out[n - 1];
        key = KeyInfo{};
        wchar_t name[16];
        swprintf(name, 16, L"K%d_%d", n, mode);
        wchar_t text[50];
        section.Text(name, text, 50);
        if (ParseIntList(16, nullptr, text, 0) != 4) continue;
        int32_t v[4];
        ParseIntList(16, v, text, 4);
        SetKey(static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]), static_cast<uint32_t>(v[2]),
               static_cast<uint32_t>(v[3]), key);
        ++found;
    }
    return found;
}

int ReadMouseKeyTable(const wchar_t* section, int mode, const wchar_t* file, KeyInfo* out) {
    return ReadMouseKeyTable(IniSection(section, file), mode, out);
}
