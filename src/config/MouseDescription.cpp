/*
 * Reads section MS of the configuration file into gVar.ms once. Fixed keys come first, then the
 * table of plain integer keys, then helper readers that each fill one group and fall back to
 * built-in defaults or show a warning or error on bad input. The order matters: ShowReaction is
 * set before FillBuiltInMouseEffects, the built-in effects come before the LedOpt keys that
 * override them, and LedParam is read before LedParam2 copies it. The ten SENSOR_n sections are
 * read last, and the sensor that Sensor names is selected after all of them are filled.
 */
#include "config/MouseDescription.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/IniSection.h"
#include "config/MouseEffects.h"
#include "config/SensorTable.h"
#include "config/ValueReaders.h"

namespace {

constexpr const wchar_t* kMs = L"MS";

// A member pointer lets one loop in ReadMouseDescription assign every plain integer key of
// kSwitchKeys with its own default.
struct IntKey {
    const wchar_t* key;
    int MouseDescription::*member;
    int defaultValue;
};

// Plain integer keys of section MS from Pop to ApplyAllLed, in file order.
constexpr IntKey kSwitchKeys[] = {
    {L"LedMask", &MouseDescription::LedMask, 0},
    {L"ShowEffect", &MouseDescription::ShowEffect, 0},
    {L"DpiRGB", &MouseDescription::DpiRGB, 1},
    {L"ShowDpiColor", &MouseDescription::ShowDpiColor, 1},
    {L"ShowDpiCheck", &MouseDescription::ShowDpiCheck, 1},
    {L"ShowUsbRate", &MouseDescription::ShowUsbRate, 1},
    {L"AlwaysHideUsbRate", &MouseDescription::AlwaysHideUsbRate, 0},
    {L"ShowXY", &MouseDescription::ShowXY, 1},
    {L"LedOffVal", &MouseDescription::LedOffVal, 3},
    {L"RgbSW", &MouseDescription::RgbSW, 0},
    {L"ShowReportSw", &MouseDescription::ShowReportSw, 1},
    {L"HideDpiSw", &MouseDescription::HideDpiSw, 0},
    {L"ShowLOD", &MouseDescription::ShowLOD, 0},
    {L"ShowMovingItemForDogwood", &MouseDescription::ShowMovingItemForDogwood, 0},
    {L"ShowLODBar", &MouseDescription::ShowLODBar, 0},
    {L"ShowReaction", &MouseDescription::ShowReaction, 0},
    {L"ShowOneStream", &MouseDescription::ShowOneStream, 0},
    {L"ShowPUBGMenu", &MouseDescription::ShowPUBGMenu, 1},
    {L"ShowLED", &MouseDescription::ShowLED, 255},
    {L"AutoSw", &MouseDescription::AutoSw, 0},
    {L"PopByte1", &MouseDescription::PopByte1, 0},
    {L"ShowOnlyModeString", &MouseDescription::ShowOnlyModeString, 0},
    {L"ApplyMode", &MouseDescription::ApplyMode, 1},
    {L"SyncModeAfterApply", &MouseDescription::SyncModeAfterApply, 0},
    {L"DpiJump", &MouseDescription::DpiJump, 0},
    {L"ShowKeySnip", &MouseDescription::ShowKeySnip, 0},
    {L"ShowSys", &MouseDescription::ShowSys, 1},
    {L"MsMoveSpeed", &MouseDescription::MsMoveSpeed, 0},
    {L"LOD", &MouseDescription::LOD, 655878},
    {L"ApplyAllLed", &MouseDescription::ApplyAllLed, 0},
};

constexpr COLORREF kDefaultEffectTail[7] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(255, 255, 255), RGB(0, 255, 0),
                                            RGB(128, 0, 255), RGB(250, 3, 106), RGB(250, 198, 3)};
constexpr COLORREF kDefaultGunColours[kGunColours] = {RGB(255, 0, 0),    RGB(0, 0, 255),   RGB(0, 255, 0),
                                                      RGB(0, 255, 255),  RGB(255, 0, 255), RGB(255, 255, 0),
                                                      RGB(255, 255, 255)};
// 21 values, three for each of the seven gun kinds.
constexpr uint8_t kDefaultGunValues[kGunValues] = {13, 40, 10, 11, 45, 10, 11, 41, 10, 11, 0,
                                                   10, 12, 44, 10, 12, 0,  10, 8,  0,  8};
constexpr PaletteEntry kDefaultPalette[] = {{RGB(255, 0, 0), 1},    {RGB(0, 255, 0), 2},   {RGB(0, 0, 255), 3},
                                            {RGB(0, 255, 255), 4},  {RGB(255, 255, 0), 5}, {RGB(255, 0, 255), 6},
                                            {RGB(255, 255, 255), 7}};

// Count of all numbers in a list value, with no capacity limit.
int CountNumbers(const std::wstring& text, int base) {
    return ParseByteList(base, nullptr, text.c_str(), 0);
}

// Reads a colour list; when it yields no colour the defaults stay.
template <size_t N>
void ReadColourListOrDefault(const wchar_t* key, COLORREF (&out)[N], const COLORREF* defaults, const IniSection& s) {
    // Defaults go in first so a short list keeps them for the trailing colours. When the list
    // yields no colour at all, the defaults are copied again, so nothing the parser wrote remains.
    std::memcpy(out, defaults, sizeof out);
    if (ParseColourList(s.Text(key, 2048).c_str(), static_cast<int>(N), out) == 0)
        std::memcpy(out, defaults, sizeof out);
}

void ReadRgbIndex(MouseDescription& ms, const IniSection& s) {
    static constexpr uint8_t kDefault[3] = {0, 1, 2};
    std::memcpy(ms.RGBIndex, kDefault, 3);
    uint8_t v[3];
    // Fewer than three numbers keeps the order 0, 1, 2.
    if (s.ByteList(L"RGBIndex", 16, v, 3) < 3) return;
    if (v[0] > 2 || v[1] > 2 || v[2] > 2) {
        // An index above 2 would address outside a colour's three bytes: the defaults stay.
        ShowConfigWarning(L"Wrong RGBIndex value");
        return;
    }
    std::memcpy(ms.RGBIndex, v, 3);
}

void ReadKeySwitchKeys(MouseDescription& ms, const IniSection& s, const wchar_t* file) {
    s.ByteList(L"KeySwVk", 16, ms.KeySwVk, 3);
    s.ByteList(L"KeySwVkMatrix", 10, ms.KeySwVkMatrix, 3);
    ms.KbIC = s.Int(L"KbIC", 839);
    // Section KB's VID and PID are read only when a switch key is configured. A zero PID then
    // shows an error, but reading goes on.
    if (ms.KeySwVk[0] == 0) return;
    ms.KeySwKbVID = ReadIniInt(L"KB", L"VID", 0, file);
    ms.KeySwKbPID = ReadIniInt(L"KB", L"PID", 0, file);
    if (ms.KeySwKbPID == 0) ShowConfigError(L"KB PID is Null");
}

void ReadDpiSwitchCodes(MouseDescription& ms, const IniSection& s) {
    // Without this trait, DpiSW and DpiSW2 are not touched.
    if (!ConfiguredMouseTraits().dpiSwitchCodes) return;
    s.ByteList(L"DpiSW", 16, ms.DpiSW, 3);
    // An absent DpiSW2 repeats DpiSW.
    if (s.ByteList(L"DpiSW2", 16, ms.DpiSW2, 3) == 0) std::memcpy(ms.DpiSW2, ms.DpiSW, 3);
}

void ReadSnipMenu(MouseDescription& ms, const IniSection& s) {
    ParseByteList(10, ms.SnipMenu, s.Text(L"SnipMenu", 50).c_str(), kSnipMenuBytes);
    // SnipMenu[1] is the number of menu entries that follow.
    if (ms.SnipMenu[1] > 15) {
        ShowConfigError(L"Dpi lock menus > 15");
        ms.SnipMenu[1] = 15; // the entries that follow describe at most 15 menus
    }
}

void ReadPassword(MouseDescription& ms, const IniSection& s) {
    std::wstring text = s.Text(L"PSD", 2048);
    // The numbers are counted before anything is stored, so a value of the wrong length never
    // partly fills PSD. For example, three numbers clear all four bytes and show an error.
    if (CountNumbers(text, 16) != 4) {
        ShowConfigError(L"Psd value error");
        std::memset(ms.PSD, 0, sizeof ms.PSD);
        return;
    }
    ParseByteList(16, ms.PSD, text.c_str(), 4);
}

void ReadPalette(MouseDescription& ms, const IniSection& s) {
    std::wstring text = s.Text(L"PickColor", 2048);
    // An absent key gives the seven built-in entries.
    if (text.empty()) {
        ms.nPickColorNum = static_cast<int>(std::size(kDefaultPalette));
        std::memcpy(ms.PickColor, kDefaultPalette, sizeof kDefaultPalette);
        return;
    }
    uint8_t v[128] = {};
    int count = ParseByteList(10, v, text.c_str(), 128);
    ms.nPickColorNum = 0;
    // Quadruples red, green, blue, number; an incomplete one is not an entry.
    for (int i = 0; i + 4 <= count && ms.nPickColorNum < kPaletteEntries; i += 4) {
        COLORREF colour = RGB(v[i], v[i + 1], v[i + 2]);
        // A quadruple whose red, green and blue are all 0 ends the palette.
        if (colour == 0) break;
        ms.PickColor[ms.nPickColorNum++] = {colour, v[i + 3]};
    }
}

void ReadGunPresets(MouseDescription& ms, const IniSection& s) {
    ReadColourListOrDefault(L"GunColor", ms.GunColor, kDefaultGunColours, s);
    // Defaults first, so an absent GunValue keeps all 21 default values.
    std::memcpy(ms.GunValue, kDefaultGunValues, sizeof ms.GunValue);
    std::wstring text = s.Text(L"GunValue", 2048);
    if (text.empty()) return;
    ParseByteList(10, ms.GunValue, text.c_str(), kGunValues); // what was read stays, also on a wrong count
    // All numbers are counted, not just the ones stored. With 22 numbers, the first 21 are kept
    // and the error is still shown.
    if (CountNumbers(text, 10) != kGunValues) ShowConfigError(L"GunValue number!=21");
}

} // namespace

int ReadMouseDescription() {
    const std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    const IniSection s(kMs, file);
    MouseDescription& ms = gVar.ms;

    ms.VID = s.Int(L"VID", 9610);
    // PID is cut to 16 bits. A result of 0 takes the default product id of the configured mouse
    // traits.
    ms.PID = static_cast<uint16_t>(s.Int(L"PID", 0));
    if (ms.PID == 0) ms.PID = ConfiguredMouseTraits().defaultPid;
    s.Text(L"USBString", ms.USBString, 30);
    ms.Pop = static_cast<uint16_t>(s.Int(L"Pop", 0));
    for (const IntKey& k : kSwitchKeys)
        ms.*k.member = s.Int(k.key, k.defaultValue);
    // The default 255 gives ShowLed1 1 and ShowLed2 0. Any other value is split into bytes, so
    // 0x0102 gives ShowLed1 2 and ShowLed2 1.
    ms.ShowLed1 = ms.ShowLED == 255 ? 1 : (ms.ShowLED & 0xFF);
    ms.ShowLed2 = ms.ShowLED == 255 ? 0 : ((ms.ShowLED >> 8) & 0xFF);
    if (ms.MsMoveSpeed == 0) ms.MsMoveSpeed = 10;

    ReadRgbIndex(ms, s);
    ms.ShootSpeed = s.Int(L"ShootSpeed", 1);
    ms.ShootFudu = static_cast<unsigned>(s.Int(L"ShootFudu", 1));
    // The default tail colours are set in every case; the file's list is consulted only when
    // ShowEffect is set.
    std::memcpy(ms.clrEffectTail, kDefaultEffectTail, sizeof ms.clrEffectTail);
    if (ms.ShowEffect) ReadColourListOrDefault(L"clrEffectTail", ms.clrEffectTail, kDefaultEffectTail, s);
    ReadKeySwitchKeys(ms, s, file);
    ms.clrChijiBkg = ReadColour(L"clrChijiBkg", file, RGB(4, 106, 157), kMs);
    ms.clrDpiMark = ReadColour(L"clrDpiMark", file, RGB(255, 0, 0), kMs);
    // 65793 is 0x010101, so each of the three switch bytes defaults to 1.
    ms.ShowEx = s.Int(L"ShowEx", 65793);
    for (int n = 1; n <= kExKeys; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"ExKey%d", n);
        ms.ExKey[n - 1] = s.Int(key, 0);
    }
    // ShowReaction was set by the kSwitchKeys loop, which the built-in set B needs. Each LedOpt%d
    // key then overrides one built-in entry.
    FillBuiltInMouseEffects();
    ReadMouseEffectKeys(s);
    s.IntList(L"LedParam", 16, ms.LedParam, kLedParamWords);
    // LedParam2 copies LedParam only when no LedParam2 number was read, so LedParam must be read
    // first.
    if (s.IntList(L"LedParam2", 16, ms.LedParam2, kLedParamWords) == 0)
        std::memcpy(ms.LedParam2, ms.LedParam, sizeof ms.LedParam2);
    ReadDpiSwitchCodes(ms, s);
    ReadSnipMenu(ms, s);
    ReadPassword(ms, s);
    ReadPalette(ms, s);
    // Without gun hardware, GunColor and GunValue are not filled here.
    if (ConfiguredMouseTraits().gunHardware) ReadGunPresets(ms, s);
    s.IntList(L"ShowUsbRateForPUBG", 16, ms.ShowUsbRateForPUBG, 4);
    ms.Sensor = static_cast<uint32_t>(s.Int(L"Sensor", 0x3050));

    // Section SENSOR_n goes to slot n - 1.
    for (int n = 1; n <= kSensorSections; ++n) {
        wchar_t name[16];
        swprintf(name, 16, L"SENSOR_%d", n);
        ReadSensorSection(name, file, &ms.Sensors[n - 1]);
    }
    // Runs after every slot is filled, so the sensor id from Sensor (default 0x3050) is looked up
    // among all ten sections.
    set_cur_sensor(ms.Sensor);
    return 1;
}
