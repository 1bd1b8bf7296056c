// Reading of one "SENSOR_%d" section: the sensor's DPI tables, levels, colours, modes, keys and marks.

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"
#include "config/ConfigMessage.h"
#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/MouseKeyTable.h"
#include "config/SensorTable.h"
#include "config/ValueReaders.h"

namespace {

// Colours of the first six DPI levels, used when DC is absent or has the wrong count: red, blue,
// green, cyan, magenta and white. Any further slots are zero.
constexpr COLORREF kDefaultDpiColours[kDpiLevels] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),
                                                     RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 255)};

// DPISET, DPIHW and DPILK replace the sensor's lists in the built-in table for the whole run.
void ReadDpiTables(const IniSection& s, SensorTableEntry& entry) {
    // DPISET, when present, replaces the sensor's list in the shared table and sets nCount to the
    // number of values parsed.
    std::wstring dpiSet = s.Text(L"DPISET", 1300);
    if (!dpiSet.empty()) entry.nCount = ParseIntList(10, entry.nDpi, dpiSet.c_str(), kMaxSensorDpi);

    std::wstring hw = s.Text(L"DPIHW", 780);
    if (!hw.empty()) {
        // A DPIHW count that differs from nCount only warns; the parsed codes are still stored.
        if (ParseByteList(10, entry.byHwCode, hw.c_str(), kMaxSensorDpi) != entry.nCount)
            ShowConfigWarning(L"DPISET Num != DPIHW Num");
    } else if (!dpiSet.empty()) {
        for (int i = 0; i < kMaxSensorDpi; ++i)
            entry.byHwCode[i] = static_cast<uint8_t>(i + 1);
    }

    // DPILK is read only when SnipMenu's first entry is non-zero. Otherwise, when DPISET was
    // given, the lock codes become a copy of the hardware codes.
    std::wstring lock = gVar.ms.SnipMenu[0] ? s.Text(L"DPILK", 780) : std::wstring();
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

void ReadDefaultLevels(const IniSection& s, SensorCfg& out, const SensorTableEntry& entry) {
    int32_t levels[kDpiLevels] = {};
    int count = s.IntList(L"DPI", 10, levels, kDpiLevels);
    // A DPI list whose count differs from DM falls back to the sensor's built-in levels, and an
    // empty list does so without a warning. For a sensor with no built-in levels, DPI keeps the
    // zeros from ReadSensorSection.
    if (count != out.DM) {
        if (count > 0) ShowConfigWarning(L"DPI != DM.");
        if (const int32_t* defaults = SensorDefaultLevels(out.Sensor)) std::memcpy(out.DPI, defaults, sizeof out.DPI);
    } else {
        std::memcpy(out.DPI, levels, sizeof out.DPI);
    }
    // Each of the first DM levels is checked against the sensor's DPI list, which DPISET may just
    // have replaced.
    for (int i = 0; i < out.DM; ++i)
        if (!SensorSupports(entry, out.DPI[i])) ShowConfigWarningF(L"Wrong default dpi value: %d", out.DPI[i]);
}

void ReadDefaultColours(const IniSection& s, SensorCfg& out) {
    std::memcpy(out.DC, kDefaultDpiColours, sizeof out.DC);
    std::wstring text = s.Text(L"DC", 2048);
    // DC must hold exactly three bytes per level (18 for DM 6), or the defaults stay. The first
    // parse, with no buffer, only counts the values.
    if (out.DM <= 0 || ParseByteList(10, nullptr, text.c_str(), 0) != 3 * out.DM) return;
    uint8_t rgb[3 * kDpiLevels];
    ParseByteList(10, rgb, text.c_str(), 3 * kDpiLevels);
    for (int i = 0; i < out.DM; ++i)
        out.DC[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

void ReadKeyTables(const IniSection& s, SensorCfg& out) {
    for (int mode = 1; mode <= kMouseModes; ++mode) {
        // Mode 1 is read first so that a later mode with no keys at all can copy its table. A mode
        // with some keys but fewer than nKeyNum is an error, and its missing keys stay empty.
        int found = ReadMouseKeyTable(s, mode, out.KeyTable[mode - 1]);
        if (found > 0) {
            if (found < out.nKeyNum) ShowConfigError(L"Key num to small");
        } else if (mode > 1) {
            std::memcpy(out.KeyTable[mode - 1], out.KeyTable[0], sizeof out.KeyTable[0]);
        }
    }
}

void ReadMarks(const IniSection& s, SensorCfg& out) {
    out.nMarkNum = 0;
    // Marks are read from Mark1 on and stop at the first empty one. A malformed mark is reported
    // and skipped, and nMarkNum ends at the highest good mark's number, so a skipped mark in
    // between stays a zero rectangle.
    for (int n = 1; n <= kMouseKeys; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"Mark%d", n);
        std::wstring text = s.Text(key, 2048);
        if (text.empty()) break;
        int32_t v[4];
        if (ParseIntList(10, nullptr, text.c_str(), 0) != 4) {
            ShowConfigError(L"Mark value error");
            continue;
        }
        ParseIntList(10, v, text.c_str(), 4);
        // The four numbers are x, y, width and height: Mark1=10,20,30,40 gives left 10, top 20,
        // right 40, bottom 60.
        out.Mark[n - 1] = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
        out.nMarkNum = n;
    }
}

} // namespace

int ReadSensorSection(const wchar_t* section, const wchar_t* file, SensorCfg* out) {
    // Zeroing first means a missing Sensor key leaves an all-zero record.
    std::memset(out, 0, sizeof *out);
    const IniSection s(section, file);
    out->Sensor = static_cast<uint32_t>(s.Int(L"Sensor", 0));
    if (out->Sensor == 0) return 0;
    SensorTableEntry* entry = FindSensor(out->Sensor);
    // An id not in the table, or one with an empty DPI list, is reported and the record keeps only
    // Sensor.
    if (!entry || entry->nCount <= 0) {
        ShowConfigErrorF(L"Error, Sensor vaulue of %ls section is 0x%x", section, out->Sensor);
        return 0;
    }

    for (int i = 0; i < 4; ++i) {
        static constexpr int kRates[4] = {293, 592, 1280, 4096};
        wchar_t key[8];
        swprintf(key, 8, L"RATE%d", i + 1);
        out->RATE[i] = s.Int(key, kRates[i]);
    }
    out->DR[0] = s.Int(L"DR", 1280);
    // DR_2 and DR_3 default to whatever DR gave.
    out->DR[1] = s.Int(L"DR_2", out->DR[0]);
    out->DR[2] = s.Int(L"DR_3", out->DR[0]);
    out->DM = s.Int(L"DM", 6);
    // Every user indexes the ten level slots with DM.
    if (out->DM < 0) out->DM = 0;
    if (out->DM > kDpiLevels) out->DM = kDpiLevels;
    out->DPIH = s.Int(L"DPIH", 10);
    out->DEFLEVEL = s.Int(L"DEFLEVEL", -1);
    out->DpiMask = s.Int(L"DpiMask", 48);

    // The DPI tables are read before the levels so the level check sees any list that DPISET
    // replaced.
    ReadDpiTables(s, *entry);
    ReadDefaultLevels(s, *out, *entry);
    ReadDefaultColours(s, *out);

    out->ShowLOD = s.Int(L"ShowLOD", 1);
    out->KEYH = s.Int(L"KEYH", 6);
    out->MOUSEX = s.Int(L"MOUSEX", 360);
    out->MOUSEY = s.Int(L"MOUSEY", 50);
    out->KeyMask = s.Int(L"KeyMask", 0);

    int mdnum = s.Int(L"MDNUM", 9);
    // MDNUM must be 3, 6 or 9, giving 1 to 3 modes. Any other value returns 0 with the fields
    // above already set.
    if (mdnum != 3 && mdnum != 6 && mdnum != 9) return 0;
    out->nModeNum = mdnum / 3;
    out->KEYY = s.Int(L"KEYY", out->nModeNum == 1 ? 10 : 35);
    int km = s.Int(L"KM", 14);
    // KM counts two per key. It must be even and give 1 to kMouseKeys keys, so the default 14
    // gives 7.
    if (km % 2 != 0 || km / 2 < 1 || km / 2 > kMouseKeys) return 0;
    out->nKeyNum = km / 2;

    // nKeyNum is set before the key tables because ReadKeyTables checks each mode's key count
    // against it.
    ReadKeyTables(s, *out);
    ReadMarks(s, *out);
    return 1;
}
