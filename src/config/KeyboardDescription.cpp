#include "config/KeyboardDescription.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/ValueReaders.h"

namespace {

constexpr const wchar_t* kKb = L"KB";

constexpr COLORREF kBuiltInEffectColours[kKbEffectColours] = {RGB(255, 0, 0),    RGB(0, 0, 255),   RGB(0, 255, 0),
                                                              RGB(255, 255, 0),  RGB(255, 0, 255), RGB(0, 255, 255),
                                                              RGB(255, 255, 255)};

struct BuiltInKbEffect {
    int code;
    int flags[5];
};

constexpr BuiltInKbEffect kBuiltInEffects[] = {
    {5, {1, 1, 0, 1, 1}},  {7, {1, 0, 0, 0, 0}},  {17, {1, 1, 0, 1, 1}}, {12, {1, 1, 0, 1, 1}}, {1, {0, 1, 0, 1, 1}},
    {3, {1, 0, 0, 1, 1}},  {2, {1, 0, 0, 0, 0}},  {19, {1, 1, 0, 1, 1}}, {15, {1, 1, 0, 1, 1}}, {13, {1, 0, 0, 0, 0}},
    {20, {1, 1, 0, 1, 1}}, {16, {1, 1, 0, 0, 0}}, {18, {1, 1, 0, 1, 1}},
};

constexpr uint8_t kDefaultLedParam[] = {7, 35, 7, 35, 7, 35, 7, 35, 7, 35, 0, 35, 7, 35,
                                        0, 35, 7, 35, 7, 35, 7, 35, 7, 35, 0, 35, 7, 35};

int Int(const wchar_t* key, int defaultValue, const wchar_t* file) {
    return ReadIniInt(kKb, key, defaultValue, file);
}
uint8_t Byte(const wchar_t* key, int defaultValue, const wchar_t* file) {
    return static_cast<uint8_t>(Int(key, defaultValue, file));
}

void ReadLightingLists(KeyboardDescription& kb, const wchar_t* file) {
    ReadByteList(kKb, L"ColorfulEffect", file, 10, kb.ColorfulEffect, 4);
    static constexpr uint8_t kNeon[5] = {50, 40, 30, 20, 15};
    std::memcpy(kb.NeonSpeed, kNeon, sizeof kNeon);
    ReadByteList(kKb, L"NeonSpeed", file, 10, kb.NeonSpeed, 5);
    for (int n = 1; n <= 3; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"Direct%d", n);
        ReadByteList(L"OPT", key, file, 10, kb.Direct[n - 1], 3);
    }
    kb.nPsdLen = ReadByteList(kKb, L"PSD", file, 16, kb.PSD, 6);
}

void ReadPictureArea(KeyboardDescription& kb, const wchar_t* file) {
    RECT given;
    if (ReadRect(L"rcKB", file, &given, kKb))
        kb.rcKB = RECT{given.left, given.top, given.left + given.right, given.top + given.bottom};
    else
        kb.rcKB = RECT{280, 180, 954, 365};
}

void ReadOutlineKey(KeyboardDescription& kb, const wchar_t* file) {
    int32_t v[50];
    int count = ReadIntList(kKb, L"UnRectKey", file, 10, v, 50);
    int points = 0;
    for (int i = 1; i + 1 < count && points < kUnRectPoints && v[i] != 0; i += 2)
        kb.UnRectPt[points++] = POINT{v[i], v[i + 1]};
    // The outline belongs to a key record, so a number outside the key table names none.
    if (points <= 3 || v[0] < 0 || v[0] >= kKbKeyTableSize) return;
    kb.UnRectKey = v[0];
    kb.nUnRectPtNum = points;
    const POINT& first = kb.UnRectPt[0];
    const POINT& last = kb.UnRectPt[points - 1];
    if (first.x != last.x || first.y != last.y) ShowConfigError(L"EnterPt[0]!=EnterPt[Last] ");
}

void ReadEffectLayout(KeyboardDescription& kb, const wchar_t* file) {
    kb.LedModeSelectOffset = Byte(L"LedModeSelectOffset", 4, file);
    kb.EffectBase = Byte(L"EffectBase", 1, file);
    kb.EffectOffset = Byte(L"EffectOffset", 18, file);
    if (kb.EffectOffset > 60) ShowConfigWarning(L"Invalid nEffectOffset");
    kb.EffectNum = Int(L"EffectNum", 13, file);
    if (kb.EffectNum >= kKbEffects) ShowConfigWarning(L"Invalid nEffectNum");

    static constexpr uint8_t kRgb[3] = {2, 1, 0};
    std::memcpy(kb.RGBIndex, kRgb, 3);
    ReadByteList(kKb, L"RGBIndex", file, 10, kb.RGBIndex, 3);
    const uint8_t* i = kb.RGBIndex;
    if (i[0] + i[1] + i[2] != 3 || i[0] > 2 || i[1] > 2 || i[2] > 2) {
        // An index above 2 would address outside a colour's three bytes: the default order is kept.
        ShowConfigWarning(L"R G B Index Error");
        std::memcpy(kb.RGBIndex, kRgb, 3);
    }

    kb.nLEDParamNum = ReadByteList(kKb, L"LEDParam", file, 16, kb.LEDParam, kLedParamBytes);
    if (kb.nLEDParamNum == 0) {
        std::memcpy(kb.LEDParam, kDefaultLedParam, sizeof kDefaultLedParam);
        kb.nLEDParamNum = static_cast<int>(sizeof kDefaultLedParam);
    } else if (kb.nLEDParamNum / 2 < kb.EffectNum) {
        ShowConfigWarning(L"Invalid LEDParam");
    }
}

void ReadGameKeyGroups(KeyboardDescription& kb, const wchar_t* file) {
    kb.DefCfg = Byte(L"DefCfg", 0, file);
    kb.OurCfg = Byte(L"OurCfg", 0, file);
    kb.ColorIndex = Byte(L"ColorIndex", 0, file);
    if (kb.ColorIndex > 6) ShowConfigWarning(L"Invalid gVar.nColorIndex");
    kb.GaoshouIndex = Byte(L"GaoshouIndex", 13, file);
    kb.StartGp = Byte(L"StartGp", 32, file);
    kb.GaoshouAddr = Byte(L"GaoshouAddr", 172, file);
    kb.GaoshouGroupNum = Int(L"GaoshouGroupNum", 5, file);
    if (kb.GaoshouGroupNum > kGaoshouGroups) kb.GaoshouGroupNum = kGaoshouGroups;
    if (kb.GaoshouGroupNum < 0) kb.GaoshouGroupNum = 0;
    kb.CustomGp[0] = 0;
    kb.CustomGp[1] = static_cast<uint8_t>(kb.GaoshouGroupNum - 1);
    ReadByteList(kKb, L"CustomGp", file, 10, kb.CustomGp, 2);
    kb.clrGaoshou = ReadColour(L"clrGaoshou", file, RGB(255, 255, 255), kKb);
    for (int n = 1; n <= kb.GaoshouGroupNum; ++n) {
        wchar_t key[24];
        swprintf(key, 24, L"GaoshouKey%d", n);
        kb.GaoshouKeyNum[n - 1] = ReadByteList(kKb, key, file, 16, kb.GaoshouKey[n - 1], kGaoshouGroupKeys);
        if (kb.GaoshouKeyNum[n - 1] == 0) break;
    }
}

void ReadEffectTable(KeyboardDescription& kb, const wchar_t* file) {
    std::memset(kb.LedOpt, 0, sizeof kb.LedOpt);
    for (KbEffectOpt& entry : kb.LedOpt)
        std::memcpy(entry.colours, kBuiltInEffectColours, sizeof entry.colours);
    for (size_t e = 0; e < std::size(kBuiltInEffects); ++e) {
        kb.LedOpt[e].code = kBuiltInEffects[e].code;
        std::memcpy(kb.LedOpt[e].flags, kBuiltInEffects[e].flags, sizeof kb.LedOpt[e].flags);
    }
    constexpr int kMaxNumbers = 26; // code, flags 1-4, then seven colours from the sixth number (flag 5) on
    for (int n = 1; n <= kKbEffects; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"LedOpt%d", n);
        uint8_t v[kMaxNumbers] = {};
        int count = ReadByteList(kKb, key, file, 10, v, kMaxNumbers);
        if (count == 0) continue;
        KbEffectOpt& entry = kb.LedOpt[n - 1];
        entry.code = v[0];
        for (int f = 0; f < 5 && f + 1 < count; ++f)
            entry.flags[f] = v[f + 1];
        // The colours start at the sixth number, which is also flag 5.
        if (count > 5)
            for (int c = 0; c < kKbEffectColours; ++c)
                entry.colours[c] = RGB(v[5 + 3 * c], v[6 + 3 * c], v[7 + 3 * c]);
    }
}

} // namespace

int KbEffectCount() {
    int n = gVar.kb.EffectNum;
    return n < 0 ? 0 : (n > kKbEffects ? kKbEffects : n);
}

int ReadKeyboardDescription() {
    const std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    KeyboardDescription& kb = gVar.kb;

    kb.VID = static_cast<uint16_t>(Int(L"VID", 0, file));
    kb.PID = static_cast<uint16_t>(Int(L"PID", 0, file));
    ReadIniText(kKb, L"USBString", kb.USBString, 30, file);
    kb.LedMask = Int(L"LedMask", 0, file);
    kb.ShowGest = Int(L"ShowGest", 0, file);
    kb.ShowEffect = Int(L"ShowEffect", 65535, file);
    kb.ClrKeyOv = ReadColour(L"ClrKeyOv", file, RGB(0, 0, 0), kKb);
    kb.SpeedNum = Int(L"SpeedNum", 4, file);
    kb.BriNum = Int(L"BriNum", 4, file);
    kb.FrameKey = Int(L"FrameKey", 1, file);
    kb.RespireType = Byte(L"RespireType", 0, file);
    kb.PaomaType = Byte(L"PaomaType", 0, file);
    kb.MinLightEffectOFF = Byte(L"MinLightEffectOFF", 0, file);
    kb.KbLayout = Int(L"KbLayout", 0, file);
    kb.KbDrawType = Int(L"KbDrawType", 0, file);
    ReadLightingLists(kb, file);
    ReadPictureArea(kb, file);
    ReadIntList(kKb, L"DefLed", file, 16, kb.DefLed, 20);
    ReadOutlineKey(kb, file);
    ReadEffectLayout(kb, file);
    ReadGameKeyGroups(kb, file);
    ReadEffectTable(kb, file);
    int result = ReadKeyboardKeys(file);
    kb.MaxEftKeyIndex = Int(L"MaxEftKeyIndex", kb.KeyCount, file);
    return result;
}
