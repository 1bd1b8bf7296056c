/*
 * Reads section KB of cfg.ini into gVar.kb. ReadKeyboardDescription loads the section once into an
 * IniSection and passes it to helpers for the lighting lists, the picture area, the outline key,
 * the effect layout, the game key groups and the effect table. It then reads the key records.
 * Colours, the picture rectangle and the Direct lists of section OPT are read through file-level
 * readers instead. Built-in tables give defaults that the section's values overwrite. Most
 * out-of-range values only raise a warning.
 */
#include "config/KeyboardDescription.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/ValueReaders.h"

namespace {

constexpr const wchar_t* kKb = L"KB";

// The seven default colours every effect entry starts with, before a LedOpt value with more than
// five numbers replaces them.
constexpr COLORREF kBuiltInEffectColours[kKbEffectColours] = {RGB(255, 0, 0),    RGB(0, 0, 255),   RGB(0, 255, 0),
                                                              RGB(255, 255, 0),  RGB(255, 0, 255), RGB(0, 255, 255),
                                                              RGB(255, 255, 255)};

struct BuiltInKbEffect {
    int code;
    int flags[5];
};

// The codes and five flags that the first 13 LedOpt entries start with, in table order.
constexpr BuiltInKbEffect kBuiltInEffects[] = {
    {5, {1, 1, 0, 1, 1}},  {7, {1, 0, 0, 0, 0}},  {17, {1, 1, 0, 1, 1}}, {12, {1, 1, 0, 1, 1}}, {1, {0, 1, 0, 1, 1}},
    {3, {1, 0, 0, 1, 1}},  {2, {1, 0, 0, 0, 0}},  {19, {1, 1, 0, 1, 1}}, {15, {1, 1, 0, 1, 1}}, {13, {1, 0, 0, 0, 0}},
    {20, {1, 1, 0, 1, 1}}, {16, {1, 1, 0, 0, 0}}, {18, {1, 1, 0, 1, 1}},
};

// 28 bytes, used when LEDParam gives none; read as pairs, they cover 14 effects.
constexpr uint8_t kDefaultLedParam[] = {7, 35, 7, 35, 7, 35, 7, 35, 7, 35, 0, 35, 7, 35,
                                        0, 35, 7, 35, 7, 35, 7, 35, 7, 35, 0, 35, 7, 35};

// Keeps the integer's low 8 bits: 300 becomes 44.
uint8_t Byte(const IniSection& s, const wchar_t* key, int defaultValue) {
    return static_cast<uint8_t>(s.Int(key, defaultValue));
}

void ReadLightingLists(KeyboardDescription& kb, const IniSection& s, const wchar_t* file) {
    s.ByteList(L"ColorfulEffect", 10, kb.ColorfulEffect, 4);
    // The defaults are in place before NeonSpeed is parsed over them.
    static constexpr uint8_t kNeon[5] = {50, 40, 30, 20, 15};
    std::memcpy(kb.NeonSpeed, kNeon, sizeof kNeon);
    s.ByteList(L"NeonSpeed", 10, kb.NeonSpeed, 5);
    for (int n = 1; n <= 3; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"Direct%d", n);
        // Direct1 to Direct3 come from section OPT, not KB, through a separate read of the file.
        ReadByteList(L"OPT", key, file, 10, kb.Direct[n - 1], 3);
    }
    // The count of bytes that ByteList returns becomes nPsdLen.
    kb.nPsdLen = s.ByteList(L"PSD", 16, kb.PSD, 6);
}

void ReadPictureArea(KeyboardDescription& kb, const wchar_t* file) {
    RECT given;
    // The file gives left, top, width and height, while rcKB keeps right and bottom;
    // 280,180,674,185 gives the default 280,180,954,365.
    if (ReadRect(L"rcKB", file, &given, kKb))
        kb.rcKB = RECT{given.left, given.top, given.left + given.right, given.top + given.bottom};
    else
        kb.rcKB = RECT{280, 180, 954, 365};
}

void ReadOutlineKey(KeyboardDescription& kb, const IniSection& s) {
    int32_t v[50];
    int count = s.IntList(L"UnRectKey", 10, v, 50);
    int points = 0;
    // After the key number come x,y pairs; an x of 0 ends the outline early and kUnRectPoints caps
    // it. For example, 5,1,1,9,1,9,6,1,1 gives key 5 with four points that close.
    for (int i = 1; i + 1 < count && points < kUnRectPoints && v[i] != 0; i += 2)
        kb.UnRectPt[points++] = POINT{v[i], v[i + 1]};
    // The outline belongs to a key record, so a number outside the key table names none.
    if (points <= 3 || v[0] < 0 || v[0] >= kKbKeyTableSize) return;
    // With three points or fewer, or a key outside the table, UnRectKey and nUnRectPtNum stay as
    // they were, although UnRectPt has already been written.
    kb.UnRectKey = v[0];
    kb.nUnRectPtNum = points;
    const POINT& first = kb.UnRectPt[0];
    const POINT& last = kb.UnRectPt[points - 1];
    // An outline that does not close is kept and only reported.
    if (first.x != last.x || first.y != last.y) ShowConfigError(L"EnterPt[0]!=EnterPt[Last] ");
}

void ReadEffectLayout(KeyboardDescription& kb, const IniSection& s) {
    kb.LedModeSelectOffset = Byte(s, L"LedModeSelectOffset", 4);
    kb.EffectBase = Byte(s, L"EffectBase", 1);
    kb.EffectOffset = Byte(s, L"EffectOffset", 18);
    // Both EffectOffset and EffectNum keep an out-of-range value after the warning.
    if (kb.EffectOffset > 60) ShowConfigWarning(L"Invalid nEffectOffset");
    kb.EffectNum = s.Int(L"EffectNum", 13);
    if (kb.EffectNum >= kKbEffects) ShowConfigWarning(L"Invalid nEffectNum");

    static constexpr uint8_t kRgb[3] = {2, 1, 0};
    std::memcpy(kb.RGBIndex, kRgb, 3);
    s.ByteList(L"RGBIndex", 10, kb.RGBIndex, 3);
    const uint8_t* i = kb.RGBIndex;
    // 0,1,2 in any order passes; 3,0,0 fails because 3 exceeds 2, and the order 2,1,0 is restored.
    if (i[0] + i[1] + i[2] != 3 || i[0] > 2 || i[1] > 2 || i[2] > 2) {
        // An index above 2 would address outside a colour's three bytes: the default order is kept.
        ShowConfigWarning(L"R G B Index Error");
        std::memcpy(kb.RGBIndex, kRgb, 3);
    }

    kb.nLEDParamNum = s.ByteList(L"LEDParam", 16, kb.LEDParam, kLedParamBytes);
    // With two bytes per effect, 20 bytes cover only 10 effects, which warns when EffectNum is 13.
    if (kb.nLEDParamNum == 0) {
        std::memcpy(kb.LEDParam, kDefaultLedParam, sizeof kDefaultLedParam);
        kb.nLEDParamNum = static_cast<int>(sizeof kDefaultLedParam);
    } else if (kb.nLEDParamNum / 2 < kb.EffectNum) {
        ShowConfigWarning(L"Invalid LEDParam");
    }
}

void ReadGameKeyGroups(KeyboardDescription& kb, const IniSection& s, const wchar_t* file) {
    kb.DefCfg = Byte(s, L"DefCfg", 0);
    kb.OurCfg = Byte(s, L"OurCfg", 0);
    kb.ColorIndex = Byte(s, L"ColorIndex", 0);
    if (kb.ColorIndex > 6) ShowConfigWarning(L"Invalid gVar.nColorIndex");
    kb.GaoshouIndex = Byte(s, L"GaoshouIndex", 13);
    kb.StartGp = Byte(s, L"StartGp", 32);
    kb.GaoshouAddr = Byte(s, L"GaoshouAddr", 172);
    kb.GaoshouGroupNum = s.Int(L"GaoshouGroupNum", 5);
    if (kb.GaoshouGroupNum > kGaoshouGroups) kb.GaoshouGroupNum = kGaoshouGroups;
    // Clamps the group count to 0..kGaoshouGroups before it bounds the arrays below.
    if (kb.GaoshouGroupNum < 0) kb.GaoshouGroupNum = 0;
    kb.CustomGp[0] = 0;
    // The default custom range is 0 to count-1, so 5 groups give 0,4; with 0 groups the byte wraps
    // to 255.
    kb.CustomGp[1] = static_cast<uint8_t>(kb.GaoshouGroupNum - 1);
    s.ByteList(L"CustomGp", 10, kb.CustomGp, 2);
    kb.clrGaoshou = ReadColour(L"clrGaoshou", file, RGB(255, 255, 255), kKb);
    // Groups are read in order until one gives no bytes; the groups after it keep their earlier
    // contents and counts.
    for (int n = 1; n <= kb.GaoshouGroupNum; ++n) {
        wchar_t key[24];
        swprintf(key, 24, L"GaoshouKey%d", n);
        kb.GaoshouKeyNum[n - 1] = s.ByteList(key, 16, kb.GaoshouKey[n - 1], kGaoshouGroupKeys);
        if (kb.GaoshouKeyNum[n - 1] == 0) break;
    }
}

void ReadEffectTable(KeyboardDescription& kb, const IniSection& s) {
    // Every entry is zeroed and given the default colours; then the built-in codes and flags fill
    // the first entries.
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
        // v starts zeroed, so colour numbers that a value leaves out read as 0.
        int count = s.ByteList(key, 10, v, kMaxNumbers);
        if (count == 0) continue;
        KbEffectOpt& entry = kb.LedOpt[n - 1];
        entry.code = v[0];
        // Flags take numbers 2 to 6 as far as the value gives them: three numbers set flags 1 and
        // 2 and leave the rest at their earlier values.
        for (int f = 0; f < 5 && f + 1 < count; ++f)
            entry.flags[f] = v[f + 1];
        // The colours start at the sixth number, which is also flag 5.
        if (count > 5)
            for (int c = 0; c < kKbEffectColours; ++c)
                entry.colours[c] = RGB(v[5 + 3 * c], v[6 + 3 * c], v[7 + 3 * c]);
    }
}

} // namespace

// Indexes 0 to kKbKeyTableSize-1 name table keys, kGestureKeyIndex and the kGestureKeys indexes
// after it name gesture keys, and any other index gives null.
const KeyInfo* DefaultKeyRecord(int keyIndex) {
    if (keyIndex >= 0 && keyIndex < kKbKeyTableSize) return &gVar.kb.defKEY[keyIndex];
    const int gesture = keyIndex - kGestureKeyIndex;
    if (gesture >= 0 && gesture < kGestureKeys) return &gVar.kb.GestKey[gesture];
    return nullptr;
}

// Clamps EffectNum to 0..kKbEffects, because ReadEffectLayout only warns about a large value.
int KbEffectCount() {
    int n = gVar.kb.EffectNum;
    return n < 0 ? 0 : (n > kKbEffects ? kKbEffects : n);
}

int ReadKeyboardDescription() {
    const std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    // One read of the section serves every KB key that the helpers look up through `s`.
    const IniSection s(kKb, file);
    KeyboardDescription& kb = gVar.kb;

    // VID and PID keep the integer's low 16 bits.
    kb.VID = static_cast<uint16_t>(s.Int(L"VID", 0));
    kb.PID = static_cast<uint16_t>(s.Int(L"PID", 0));
    s.Text(L"USBString", kb.USBString, 30);
    kb.LedMask = s.Int(L"LedMask", 0);
    kb.ShowGest = s.Int(L"ShowGest", 0);
    kb.ShowEffect = s.Int(L"ShowEffect", 65535);
    kb.ClrKeyOv = ReadColour(L"ClrKeyOv", file, RGB(0, 0, 0), kKb);
    kb.SpeedNum = s.Int(L"SpeedNum", 4);
    kb.BriNum = s.Int(L"BriNum", 4);
    kb.FrameKey = s.Int(L"FrameKey", 1);
    kb.RespireType = Byte(s, L"RespireType", 0);
    kb.PaomaType = Byte(s, L"PaomaType", 0);
    kb.MinLightEffectOFF = Byte(s, L"MinLightEffectOFF", 0);
    kb.KbLayout = s.Int(L"KbLayout", 0);
    kb.KbDrawType = s.Int(L"KbDrawType", 0);
    ReadLightingLists(kb, s, file);
    ReadPictureArea(kb, file);
    s.IntList(L"DefLed", 16, kb.DefLed, 20);
    ReadOutlineKey(kb, s);
    ReadEffectLayout(kb, s);
    ReadGameKeyGroups(kb, s, file);
    ReadEffectTable(kb, s);
    // The key records are read after the section values, and MaxEftKeyIndex defaults to the
    // KeyCount left after that read, so this order must stay.
    int result = ReadKeyboardKeys(file);
    kb.MaxEftKeyIndex = s.Int(L"MaxEftKeyIndex", kb.KeyCount);
    return result;
}
