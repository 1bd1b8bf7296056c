/*
 * Builds the built-in sensor table and answers lookups over it. BuildSensorTable expands each
 * built-in sensor's DPI runs into SensorTable, and the DPI, code and position lookups find their
 * entry by id through FindSensor. SensorTable is a shared global that the DPISET reading changes
 * in place, so BuildSensorTable must run before those changes and before any lookup. Default
 * levels and the codes the mouse reports are separate fixed lists, searched by id or by code.
 */
#include "config/SensorTable.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/Log.h"

SensorTableEntry SensorTable[kSensorTableSize];

namespace {

// A run of DPI values from `first` to `last` in steps of `step`; a single value is a run of one.
struct DpiRun {
    int first;
    int last;
    int step;
};

// A single value as a run: first and last are equal and the step is 1.
constexpr DpiRun One(int v) {
    return {v, v, 1};
}

struct BuiltInSensor {
    uint32_t id;
    std::initializer_list<DpiRun> runs;
    // Later positions count up from firstCode, so 0x3606 numbers its codes from 0 and every other
    // sensor from 1.
    uint8_t firstCode; // hardware code of position 0
};

// Shared by 0x3360 and 0x3337, which have the same 21 values.
const std::initializer_list<DpiRun> kList3360 = {One(500),   One(800),   One(1000), One(1200), One(1600), One(2000),
                                                 One(2500),  One(2800),  One(3000), One(3200), One(3500), One(4000),
                                                 One(4500),  One(5000),  One(6000), One(7000), One(8000), One(9000),
                                                 One(10000), One(12000), One(24000)};

// A run such as {500, 4000, 250} expands to 500, 750 and so on up to 4000, fifteen values, so
// 0x9800 has 21 in all.
const BuiltInSensor kBuiltInSensors[kSensorTableSize] = {
    {0x3050,
     {One(500), One(750), One(1000), One(1250), One(1500), One(1750), One(2000), One(2500), One(3000), One(3500),
      One(4000)},
     1},
    {0x5050,
     {One(500), One(750), One(1000), One(1250), One(1375), One(1500), One(1750), One(2000), One(2500), One(2750)},
     1},
    {0x9800, {{500, 4000, 250}, One(4500), One(5000), One(6000), One(7000), One(8200), One(16400)}, 1},
    {0x3310, {{50, 5000, 50}}, 1},
    {0x3212,
     {One(500), One(750), One(1000), One(1200), One(1600), One(2000), One(2400), One(3000), One(3200), One(3500),
      One(4000), One(4500), One(5000), One(5500), One(6000), One(7200)},
     1},
    {0x3320, {{500, 3500, 250}, One(4000), One(4500), One(5000), One(6000), One(7000)}, 1},
    {0x3325, {{200, 5000, 100}, {5500, 10000, 500}}, 1},
    {0x3330, {{500, 3500, 250}, One(4000), One(4500), One(5000), One(6000), One(7200), One(14400)}, 1},
    {0x3360, kList3360, 1},
    {0x3610,
     {One(400), One(800), One(1000), One(1200), One(1600), One(2000), One(2400), One(2800), One(3000), One(3200),
      One(4000), One(4800), One(5600), One(6400)},
     1},
    {0x7350, {One(600), One(800), One(1000), One(1200), One(1600), One(2000), One(2400), One(3200)}, 1},
    {0x3327,
     {{200, 6200, 100},
      One(6500),
      One(7000),
      One(7500),
      One(8000),
      One(8500),
      One(9000),
      One(10000),
      One(10500),
      One(11000),
      One(11500),
      One(12000),
      One(12400)},
     1},
    {0x3606,
     {One(400), One(800), One(1200), One(1700), One(2100), One(2500), One(3000), One(3400), One(4200), One(5000),
      One(6000), One(6800)},
     0},
    {0x3389, {{100, 16000, 100}, {17000, 26000, 1000}}, 1},
    {0x3337, kList3360, 1},
};

// Up to ten default levels per sensor; a shorter list is filled with zeros.
struct DefaultLevels {
    uint32_t id;
    int32_t levels[10];
};

// Sensors 0x3310 and 0x7350 have no entry here, so SensorDefaultLevels gives null for them.
const DefaultLevels kDefaultLevels[] = {
    {0x3050, {750, 1000, 1500, 2000, 2500, 3000}},
    {0x5050, {750, 1000, 1500, 2000, 2500, 2750}},
    {0x9800, {1000, 1500, 2000, 3000, 5000, 8200}},
    {0x3212, {750, 1000, 1600, 2400, 3200, 7200}},
    {0x3320, {750, 1000, 1500, 2000, 2500, 3500}},
    {0x3325, {1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000}},
    {0x3327, {1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000}},
    {0x3389, {1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000}},
    {0x3330, {1000, 1500, 2000, 4000, 6000, 7200}},
    {0x3337, {1000, 1600, 2000, 4000, 6000, 8000}},
    {0x3360, {1000, 1600, 2000, 4000, 6000, 8000}},
    {0x3610, {1000, 1600, 2000, 2400, 3000, 4000}},
    {0x3606, {800, 1200, 2500, 3000, 4200, 5000, 6000}},
};

// Codes the mouse reports for its sensor, by code.
struct ReportedSensor {
    int code;
    uint32_t id;
};

// Codes 10, 13 and 17 are not listed, so GetSenosr gives 0 for them.
const ReportedSensor kReportedSensors[] = {
    {1, 0x5050}, {2, 0x3050},  {3, 0x9800},  {4, 0x3320},  {5, 0x3330},  {6, 0x3360},  {7, 0x3610},  {8, 0x3212},
    {9, 0x3310}, {11, 0x3325}, {12, 0x7350}, {14, 0x3327}, {15, 0x3389}, {16, 0x3606}, {18, 0x3337},
};

} // namespace

void BuildSensorTable() {
    // Zeroing first leaves unused DPI slots and codes at 0 and undoes any earlier changes made
    // from the configuration.
    std::memset(SensorTable, 0, sizeof SensorTable);
    for (int s = 0; s < kSensorTableSize; ++s) {
        const BuiltInSensor& source = kBuiltInSensors[s];
        SensorTableEntry& entry = SensorTable[s];
        entry.nSensor = source.id;
        int n = 0;
        // Runs are expanded in order, and each stops at its last value or once kMaxSensorDpi
        // values are stored; values beyond that limit are dropped.
        for (const DpiRun& run : source.runs)
            for (int dpi = run.first; dpi <= run.last && n < kMaxSensorDpi; dpi += run.step)
                entry.nDpi[n++] = dpi;
        entry.nCount = n;
        for (int i = 0; i < n; ++i) {
            // Lock codes start equal to the hardware codes, and the configuration can replace
            // either.
            entry.byHwCode[i] = static_cast<uint8_t>(i + source.firstCode);
            entry.byLockCode[i] = entry.byHwCode[i];
        }
    }
}

// Id 0 always gives null; otherwise the first entry with that id is returned.
SensorTableEntry* FindSensor(uint32_t id) {
    if (id == 0) return nullptr;
    for (SensorTableEntry& entry : SensorTable)
        if (entry.nSensor == id) return &entry;
    return nullptr;
}

// Either out pointer may be null. An unknown id yields null values, count 0 and a return of 0.
int SensorDpiList(uint32_t id, const int32_t** values, int* count) {
    const SensorTableEntry* entry = FindSensor(id);
    if (values) *values = entry ? entry->nDpi : nullptr;
    if (count) *count = entry ? entry->nCount : 0;
    return entry ? 1 : 0;
}

// Only an exact DPI match gives a code; otherwise the result is 0.
uint8_t DpiToHwCode(uint32_t id, int dpi) {
    const SensorTableEntry* entry = FindSensor(id);
    if (!entry) return 0;
    for (int i = 0; i < entry->nCount && i < kMaxSensorDpi; ++i)
        if (entry->nDpi[i] == dpi) return entry->byHwCode[i];
    return 0;
}

// Returns 0 for an unknown sensor or a position outside the stored list.
int SensorDpiAt(uint32_t id, int position) {
    const SensorTableEntry* entry = FindSensor(id);
    if (!entry || position < 0 || position >= entry->nCount || position >= kMaxSensorDpi) return 0;
    return entry->nDpi[position];
}

bool SensorHasSeparateXY(uint32_t id) {
    return id == 0x3360 || id == 0x3389 || id == 0x9800;
}

// Returns -1 for an unknown sensor or an empty list. On a tie the earlier position wins, because
// only a strictly smaller distance replaces it: for 0x3050 and 1125, both 1000 and 1250 are 125
// away, so the result is position 2 (1000).
int NearestDpiPosition(uint32_t id, int dpi) {
    const SensorTableEntry* entry = FindSensor(id);
    if (!entry) return -1;
    const int count = entry->nCount < kMaxSensorDpi ? entry->nCount : kMaxSensorDpi;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        // Distances are taken in long long so that the difference of two extreme ints cannot
        // overflow.
        const long long distance = std::llabs(static_cast<long long>(entry->nDpi[i]) - dpi);
        if (best < 0 || distance < std::llabs(static_cast<long long>(entry->nDpi[best]) - dpi)) best = i;
    }
    return best;
}

const int32_t* SensorDefaultLevels(uint32_t id) {
    for (const DefaultLevels& d : kDefaultLevels)
        if (d.id == id) return d.levels;
    return nullptr;
}

// The whole list is scanned and the last match kept. The result, 0 for an unknown code, is logged
// on every call.
uint32_t GetSenosr(int code) {
    uint32_t id = 0;
    for (const ReportedSensor& r : kReportedSensors)
        if (r.code == code) id = r.id;
    WriteLog(L"GetSenosr: nSensor=0x%x, nValue=%d", id, code);
    return id;
}
