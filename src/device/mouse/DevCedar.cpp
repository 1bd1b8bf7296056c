#include "device/mouse/DevCedar.h"
#include "records/StMacro.h"

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/KeyFunctions.h"
#include "records/KeyInfo.h"
#include "device/hid/VkToHid.h"
#include "records/ProfileRecord.h"

namespace {

uint32_t MouseButtonCode(uint32_t code) {
    // clang-format off
    switch (code) {
    case 17: return 0x111;
    case 18: return 0x411;
    case 19: return 0x211;
    case 20: return 0x1011;
    case 21: return 0x811;
    case 22: return 0x2320131;
    case 23: return 0x3320131;
    case 24: return 0x112;
    case 25: return 0xFF12;
    default: return kNoHardwareCode;
    }
    // clang-format on
}

// Multimedia keys are one bit of a consumer-key code 0x22.
uint32_t MultimediaCode(uint32_t code) {
    struct UsageBit {
        uint16_t usage;
        uint8_t bit;
    };
    static constexpr UsageBit kBits[] = {
        {0xB5, 8},   {0xB6, 9},   {0xB7, 10},  {0xCD, 11},  {0xE2, 12},  {0xE9, 14},
        {0xEA, 15},  {0x183, 16}, {0x194, 17}, {0x18A, 20}, {0x192, 21}, {0x221, 24},
        {0x223, 25}, {0x224, 26}, {0x225, 27}, {0x226, 28}, {0x227, 29}, {0x22A, 30},
    };
    uint16_t usage = MultimediaUsage(code);
    for (const UsageBit& entry : kBits)
        if (entry.usage == usage) return (1u << entry.bit) | 0x22;
    return kNoHardwareCode;
}

// Macros and bullet macros: repeat count, repeat mode and the kind in the low byte.
uint32_t MacroCode(const StMacro& macro, uint32_t kind) {
    static constexpr uint32_t kModes[4] = {1, 2, 4, 0};
    uint32_t count = macro.repeatCount ? macro.repeatCount : 1;
    return (count << 24) | (RepeatTypeCode(macro, kModes) << 16) | kind;
}

// Special function kFunFireKey: a key (with the parameter's two extra bytes) sent on a mouse button.
uint32_t KeyWithParameterCode(uint32_t param) {
    uint8_t vk = uint8_t(param >> 16);
    uint32_t d, c = 0x33;
    // clang-format off
    switch (vk) {
    case 0x5B: d = 8; break;     // left Win
    case 0x5C: d = 128; break;   // right Win
    case 0xA0: d = 2; break;     // left Shift
    case 0xA1: d = 32; break;    // right Shift
    case 0xA2: d = 1; break;     // left Ctrl
    case 0xA3: d = 16; break;    // right Ctrl
    case 0xA4: d = 4; break;     // left Alt
    case 0xA5: d = 64; break;    // right Alt
    case kEvLeftButton: d = 1; c = 0x31; break;
    case kEvRightButton: d = 2; c = 0x31; break;
    case kEvMiddleButton: d = 4; c = 0x31; break;
    case kEvForwardButton: d = 16; c = 0x31; break;
    case kEvBackButton: d = 8; c = 0x31; break;
    default: d = VkToHid(vk); c = 0x32; break;
    }
    // clang-format on
    return ((param & 0xFF) << 24) | (((param >> 8) & 0xFF) << 16) | (d << 8) | c;
}

// Special function kFunDpiLock. The parameter is the DPI level counted from 1 (the key label names the
// sensor's DPI value at level - 1), so the lock code is the one at list position level - 1.
uint32_t DpiLockCode(uint32_t level, uint32_t sensorId) {
    const SensorTableEntry* sensor = FindSensor(sensorId);
    if (level == 0) return kNoHardwareCode;
    const uint32_t position = level - 1;
    if (!sensor || position >= uint32_t(sensor->nCount) || position >= uint32_t(kMaxSensorDpi)) return kNoHardwareCode;
    return (uint32_t(sensor->byLockCode[position]) << 8) | 0x42;
}

// Special function kFunGunPreset: the gun preset.
uint32_t GunPresetCode(uint32_t param) {
    uint32_t gun = param & 0xF;
    uint32_t kind = (param >> 4) & 0xF;
    if (kind != 1 && kind != 2) kind = 0;
    return (((param >> 16) & 0xFF) << 24) | ((param >> 24) << 16) | ((((kind << 4) | (gun + 1)) & 0xFF) << 8) | 0x60;
}

uint32_t SpecialCode(const KeyInfo& key, uint32_t sensorId) {
    // clang-format off
    switch (KeyCodeOf(key.FunID)) {
    case 162: return 0x150;
    case 167: return 0x250;
    case 168: return 0x141;
    case 169: return 0x241;
    case 170: return 0x41;
    case 171: return 0x650;
    case 172: return 0x450;
    case 174: return 0x750;
    case kFunGunOption: return 0x950;
    case kFunGunPresetSwitch: return 0x850;
    case kFunFireKey: return KeyWithParameterCode(key.Param);
    case kFunDpiLock: return DpiLockCode(key.Param, sensorId);
    case kFunCustomKey: return key.Param;
    case kFunGunPreset: return GunPresetCode(key.Param);
    default: return kNoHardwareCode;
    }
    // clang-format on
}

} // namespace

uint32_t CDevCedar::keyinfo_to_hardware_code(const KeyInfo* key) {
    if (!key) return kNoHardwareCode;
    uint32_t code = KeyCodeOf(key->FunID);
    switch (KeyCategoryOf(key->FunID)) {
    case kCatMouseButton:
        return MouseButtonCode(code);
    case kCatKeyboardKey:
        return (uint32_t(VkToHid(key->Key2)) << 24) | (uint32_t(VkToHid(key->Key1)) << 16) |
               (uint32_t(key->Modifiers) << 8) | 0x21;
    case kCatMultimedia:
    case kCatMultimedia2:
        return MultimediaCode(code);
    case kCatMacro: {
        const StMacro* macro = KeyMacro(*key);
        return macro ? MacroCode(*macro, 0x70) : kNoHardwareCode;
    }
    case kCatSpecial:
        return SpecialCode(*key, ApplyingSensor());
    case kCatHardware:
    case kCatExtraKey:
        WriteLog(L"FUN_HW dwHdCode=0x%x", key->Param);
        return key->Param;
    case kCatBullet: {
        const StMacro* bullet = ApplyingBullet(key->MacroID);
        if (!bullet) {
            WriteLog(L"get_macro_by_id_mcb can't find macro id 0x%x", key->MacroID);
            return kNoHardwareCode;
        }
        return MacroCode(*bullet, 0x60);
    }
    default:
        return kNoHardwareCode;
    }
}

KeyInfo* CDevCedar::GetKeySet(ProfileRecord* rec, int mode, int keyMode) {
    if (!rec) return nullptr;
    if (mode == -1) mode = rec->msCurMode;
    if (mode < 0 || mode >= kMouseModeCount) return nullptr;
    MouseMode& block = rec->msModes[mode];
    if (keyMode == -1) keyMode = block.curKeyMode;
    if (keyMode < 0 || keyMode >= kMouseKeySetCount) return nullptr;
    return block.keySets[keyMode];
}
