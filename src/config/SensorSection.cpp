// Reading of one "SENSOR_%d" section: the sensor's DPI tables, levels, colours, modes, keys and marks.

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "config/ConfigMessage.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "config/ValueReaders.h"

namespace {

constexpr COLORREF kDefaultDpiColours[kDpiLevels] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),
                                                     RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 255)};

std::wstring Text(const wchar_t* section, const wchar_t* key, int capacity, const wchar_t* file) {
    std::wstring text(static_cast<size_t>(capacity), L'\0');
    ReadIniText(section, key, text.data(), capacity, file);
    text.resize(wcslen(text.c_str()));
    return text;
}

// DPISET, DPIHW and DPILK replace the sensor's lists in the built-in table for the whole run.
void ReadDpiTables(const wchar_t* section, const wchar_t* file, SensorTableEntry& entry) {
    std::wstring dpiSet = Text(section, L"DPISET", 1300, file);
    if (!dpiSet.empty()) entry.nCount = ParseIntList(10, entry.nDpi, dpiSet.c_str(), kMaxSensorDpi);

    std::wstring hw = Text(section, L"DPIHW", 780, file);
    if (!hw.empty()) {
        if (ParseByteList(10, entry.byHwCode, hw.c_str(), kMaxSensorDpi) != entry.nCount)
            ShowConfigWarning(L"DPISET Num != DPIHW Num");
    } else if (!dpiSet.empty()) {
        for (int i = 0; i < kMaxSensorDpi; ++i)
            entry.byHwCode[i] = static_cast<uint8_t>(i + 1);
    }

    std::wstring lock = gVar.ms.SnipMenu[0] ? Text(section, L"DPILK", 780, file) : std::wstring();
    if (!lock.empty()) {
        if (ParseByteList(10, entry.byLockCode, lock.c_str(), kMaxSensorDpi) != entry.nCount)
            ShowConfigWarning(L"DPISET Num != DPILK Num");
    } else if (!dpiSet.empty()) {
        std::memcpy(entry.byLockCode, entry.byHwCode, sizeof entry.byLockCode);
    }
}

bool SensorSupports(const SensorTableEntry& entry, int dpi) {
    for (int i = 0; i < entry.nCount && i < kMaxSensorDpi; ++i)
        if (entry.nDpi[i] == dpi) return true;
    return false;
}

void ReadDefaultLevels(const wchar_t* section, const wchar_t* file, SensorCfg& out, const SensorTableEntry& entry) {
    int32_t levels[kDpiLevels] = {};
    int count = ReadIntList(section, L"DPI", file, 10, levels, kDpiLevels);
    if (count != out.DM) {
        if (count > 0) ShowConfigWarning(L"DPI != DM.");
        if (const int32_t* defaults = SensorDefaultLevels(out.Sensor)) std::memcpy(out.DPI, defaults, sizeof out.DPI);
    } else {
        std::memcpy(out.DPI, levels, sizeof out.DPI);
    }
    for (int i = 0; i < out.DM; ++i)
        if (!SensorSupports(entry, out.DPI[i])) ShowConfigWarningF(L"Wrong default dpi value: %d", out.DPI[i]);
}

void ReadDefaultColours(const wchar_t* section, const wchar_t* file, SensorCfg& out) {
    std::memcpy(out.DC, kDefaultDpiColours, sizeof out.DC);
    std::wstring text = Text(section, L"DC", 2048, file);
    if (out.DM <= 0 || ParseByteList(10, nullptr, text.c_str(), 0) != 3 * out.DM) return;
    uint8_t rgb[3 * kDpiLevels];
    ParseByteList(10, rgb, text.c_str(), 3 * kDpiLevels);
    for (int i = 0; i < out.DM; ++i)
        out.DC[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

void ReadKeyTables(const wchar_t* section, const wchar_t* file, SensorCfg& out) {
    for (int mode = 1; mode <= kMouseModes; ++mode) {
        int found = ReadMouseKeyTable(section, mode, file, out.KeyTable[mode - 1]);
        if (found > 0) {
            if (found < out.nKeyNum) ShowConfigError(L"Key num to small");
        } else if (mode > 1) {
            std::memcpy(out.KeyTable[mode - 1], out.KeyTable[0], sizeof out.KeyTable[0]);
        }
    }
}

void ReadMarks(const wchar_t* section, const wchar_t* file, SensorCfg& out) {
    out.nMarkNum = 0;
    for (int n = 1; n <= kMouseKeys; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"Mark%d", n);
        std::wstring text = Text(section, key, 2048, file);
        if (text.empty()) break;
        int32_t v[4];
        if (ParseIntList(10, nullptr, text.c_str(), 0) != 4) {
            ShowConfigError(L"Mark value error");
            continue;
        }
        ParseIntList(10, v, text.c_str(), 4);
        out.Mark[n - 1] = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
        out.nMarkNum = n;
    }
}

} // namespace

int ReadSensorSection(const wchar_t* section, const wchar_t* file, SensorCfg* out) {
    std::memset(out, 0, sizeof *out);
    out->Sensor = static_cast<uint32_t>(ReadIniInt(section, L"Sensor", 0, file));
    if (out->Sensor == 0) return 0;
    SensorTableEntry* entry = FindSensor(out->Sensor);
    if (!entry || entry->nCount <= 0) {
        ShowConfigErrorF(L"Error, Sensor vaulue of %ls section is 0x%x", section, out->Sensor);
        return 0;
    }

    for (int i = 0; i < 4; ++i) {
        static constexpr int kRates[4] = {293, 592, 1280, 4096};
        wchar_t key[8];
        swprintf(key, 8, L"RATE%d", i + 1);
        out->RATE[i] = ReadIniInt(section, key, kRates[i], file);
    }
    out->DR[0] = ReadIniInt(section, L"DR", 1280, file);
    out->DR[1] = ReadIniInt(section, L"DR_2", out->DR[0], file);
    out->DR[2] = ReadIniInt(section, L"DR_3", out->DR[0], file);
    out->DM = ReadIniInt(section, L"DM", 6, file);
    // Every user indexes the ten level slots with DM.
    if (out->DM < 0) out->DM = 0;
    if (out->DM > kDpiLevels) out->DM = kDpiLevels;
    out->DPIH = ReadIniInt(section, L"DPIH", 10, file);
    out->DEFLEVEL = ReadIniInt(section, L"DEFLEVEL", -1, file);
    out->DpiMask = ReadIniInt(section, L"DpiMask", 48, file);

    ReadDpiTables(section, file, *entry);
    ReadDefaultLevels(section, file, *out, *entry);
    ReadDefaultColours(section, file, *out);

    out->ShowLOD = ReadIniInt(section, L"ShowLOD", 1, file);
    out->KEYH = ReadIniInt(section, L"KEYH", 6, file);
    out->MOUSEX = ReadIniInt(section, L"MOUSEX", 360, file);
    out->MOUSEY = ReadIniInt(section, L"MOUSEY", 50, file);
    out->KeyMask = ReadIniInt(section, L"KeyMask", 0, file);

    int mdnum = ReadIniInt(section, L"MDNUM", 9, file);
    if (mdnum != 3 && mdnum != 6 && mdnum != 9) return 0;
    out->nModeNum = mdnum / 3;
    out->KEYY = ReadIniInt(section, L"KEYY", out->nModeNum == 1 ? 10 : 35, file);
    int km = ReadIniInt(section, L"KM", 14, file);
    if (km % 2 != 0 || km / 2 < 1 || km / 2 > kMouseKeys) return 0;
    out->nKeyNum = km / 2;

    ReadKeyTables(section, file, *out);
    ReadMarks(section, file, *out);
    return 1;
}
