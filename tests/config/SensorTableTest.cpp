/*
 * Checks the sensor table lookups against values worked out from the built-in lists. FindSensor
 * returns an entry whose ascending DPI list holds nCount values followed by a zero, and
 * SensorDpiAt, SensorDpiList, DpiToHwCode and NearestDpiPosition all read that list.
 * SensorDefaultLevels gives a sensor's preset levels, and GetSenosr maps a reported code to a
 * sensor id and logs the pair. set_cur_sensor points pSensorCfg at the configured slot holding the
 * id, or shows an error box when there is none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ConfigFixture.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"

using configtest::ResetConfigState;

namespace {

// One row per built-in list: its id, how many DPI values it holds, its first and last values, and
// one inner position with the value expected there.
struct SensorListCase {
    uint32_t id;
    int count;
    int first;
    int last;
    int at;      // a position inside the list
    int valueAt; // the DPI value there
};

// Counts and sample values worked out from the built-in lists.
const SensorListCase kSensorLists[] = {
    {0x3050, 11, 500, 4000, 4, 1500},   {0x5050, 10, 500, 2750, 4, 1375},      {0x9800, 21, 500, 16400, 14, 4000},
    {0x3310, 100, 50, 5000, 99, 5000},  {0x3212, 16, 500, 7200, 3, 1200},      {0x3320, 18, 500, 7000, 13, 4000},
    {0x3325, 59, 200, 10000, 49, 5500}, {0x3330, 19, 500, 14400, 17, 7200},    {0x3360, 21, 500, 24000, 19, 12000},
    {0x3610, 14, 400, 6400, 8, 3000},   {0x7350, 8, 600, 3200, 7, 3200},       {0x3327, 73, 200, 12400, 61, 6500},
    {0x3606, 12, 400, 6800, 3, 1700},   {0x3389, 170, 100, 26000, 160, 17000}, {0x3337, 21, 500, 24000, 1, 800},
};

} // namespace

TEST(SensorTable, BuiltInListsCodesAndLookups) {
    ResetConfigState();
    for (const SensorListCase& c : kSensorLists) {
        SCOPED_TRACE(c.id);
        const SensorTableEntry* entry = FindSensor(c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->nCount, c.count);
        EXPECT_EQ(entry->nDpi[0], c.first);
        EXPECT_EQ(entry->nDpi[c.count - 1], c.last);
        // The list has a zero just past its last value, so nDpi[count] must exist and read 0.
        EXPECT_EQ(entry->nDpi[c.count], 0);
        EXPECT_EQ(SensorDpiAt(c.id, c.at), c.valueAt);
        // A position at or past the count, or a negative one, gives 0 instead of reading outside
        // the list.
        EXPECT_EQ(SensorDpiAt(c.id, c.count), 0);
        EXPECT_EQ(SensorDpiAt(c.id, -1), 0);
        for (int i = 1; i < c.count; ++i)
            ASSERT_LT(entry->nDpi[i - 1], entry->nDpi[i]) << "ascending at " << i;
        // Hardware code of position i is i + 1, except for 0x3606 where it is i; lock codes are the same.
        const int firstCode = c.id == 0x3606 ? 0 : 1;
        // For 0x3050, value 1500 sits at position 4, so its code is 5; for 0x3606, value 1700 at
        // position 3 gives code 3.
        EXPECT_EQ(DpiToHwCode(c.id, c.valueAt), c.at + firstCode);
        EXPECT_EQ(entry->byLockCode[c.at], entry->byHwCode[c.at]);
        const int32_t* values = nullptr;
        int count = 0;
        // On success it returns 1 and hands back a pointer into the entry's own array, so the two
        // pointers compare equal.
        EXPECT_EQ(SensorDpiList(c.id, &values, &count), 1);
        EXPECT_EQ(values, entry->nDpi);
        EXPECT_EQ(count, c.count);
    }
}

TEST(SensorTable, UnknownSensorsAndValues) {
    ResetConfigState();
    EXPECT_EQ(FindSensor(0), nullptr);
    EXPECT_EQ(FindSensor(0x3361), nullptr);
    // Both outputs start non-empty so that a failed lookup is seen to overwrite them with nullptr
    // and 0.
    const int32_t* values = reinterpret_cast<const int32_t*>(1);
    int count = 7;
    EXPECT_EQ(SensorDpiList(0x3361, &values, &count), 0);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(DpiToHwCode(0x3361, 1000), 0);
    EXPECT_EQ(DpiToHwCode(0x3050, 1001), 0); // only exact values have a code
    EXPECT_EQ(SensorDpiAt(0x3361, 0), 0);
}

TEST(SensorTable, DefaultLevels) {
    struct Case {
        uint32_t id;
        // The cases list fewer than ten levels, and the rest are zero-initialised, so the loop
        // also checks that the returned slots are zero after the last level.
        int32_t levels[10];
    };
    const Case cases[] = {
        {0x3050, {750, 1000, 1500, 2000, 2500, 3000}},
        {0x3327, {1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000}},
        {0x3337, {1000, 1600, 2000, 4000, 6000, 8000}},
        {0x3606, {800, 1200, 2500, 3000, 4200, 5000, 6000}},
    };
    for (const Case& c : cases) {
        const int32_t* levels = SensorDefaultLevels(c.id);
        ASSERT_NE(levels, nullptr) << c.id;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(levels[i], c.levels[i]) << c.id << " slot " << i;
    }
    // These two sensors have DPI lists but no preset levels, and id 0 is unknown; all three give
    // nullptr.
    EXPECT_EQ(SensorDefaultLevels(0x3310), nullptr);
    EXPECT_EQ(SensorDefaultLevels(0x7350), nullptr);
    EXPECT_EQ(SensorDefaultLevels(0), nullptr);
}

TEST(SensorTable, ReportedSensorCodes) {
    testsupport::DebugOutputRecorder log;
    // With DebugLevel 1 and InitLog, GetSenosr's lines reach the recorder; level 0 is set again
    // once the calls are done.
    DebugLevel = 1;
    InitLog();
    const std::pair<int, uint32_t> cases[] = {{1, 0x5050},  {2, 0x3050}, {6, 0x3360}, {9, 0x3310}, {16, 0x3606},
                                              {18, 0x3337}, {10, 0},     {13, 0},     {0, 0},      {63, 0}};
    for (auto [code, id] : cases)
        EXPECT_EQ(GetSenosr(code), id) << code;
    DebugLevel = 0;
    InitLog();
    const auto& lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::wstring& line) {
        // The log line shows the id in hex and the code in decimal, and an unmapped code logs id
        // 0x0.
        return line.find(L"GetSenosr: nSensor=0x3360, nValue=6") != std::wstring::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::wstring& line) {
        return line.find(L"GetSenosr: nSensor=0x0, nValue=13") != std::wstring::npos;
    }));
}

TEST(SensorTable, CurrentSensorNeedsADescription) {
    configtest::ConfigFile cfg(L"");
    // Putting the id in slot 3 shows that the slot is found by its id, not by a fixed index.
    gVar.ms.Sensors[3].Sensor = 0x3360;
    set_cur_sensor(0x3360);
    EXPECT_EQ(pSensorCfg, &gVar.ms.Sensors[3]);
    EXPECT_EQ(gVar.ms.CurSensor, 0x3360u);
    EXPECT_TRUE(cfg.messages.messages.empty());

    // Absent slots have id 0, so 0 never finds one.
    for (uint32_t id : {0x3050u, 0u}) {
        cfg.messages.messages.clear();
        set_cur_sensor(id);
        EXPECT_EQ(pSensorCfg, nullptr);
        // CurSensor takes the id even when no slot matches it.
        EXPECT_EQ(gVar.ms.CurSensor, id);
        ASSERT_EQ(cfg.messages.messages.size(), 1u);
        EXPECT_EQ(cfg.messages.messages[0].caption, L"Error");
    }
    // After the loop the last message is the one for id 0, printed as four hex digits.
    EXPECT_EQ(cfg.messages.messages[0].text, L"set_cur_sensor:  pSensorCfg=null for 0x0000");
}

// A typed DPI value snaps to the nearest listed step; a tie goes to the lower step; outside the list it
// stops at the ends.
TEST(SensorTable, NearestDpiPositionSnapsToTheClosestStep) {
    ResetConfigState();
    struct Case {
        uint32_t id;
        int typed;
        int expected; // DPI value of the position found; 0 for none
    } cases[] = {
        {0x3360, 1650, 1600},    {0x3360, 1800, 1600},   {0x3360, 1801, 2000}, {0x3360, 0, 500},
        {0x3360, 100000, 24000}, {0x3360, 12000, 12000}, {0x3050, 1400, 1500}, {0x1234, 800, 0},
    };
    for (const Case& c : cases) {
        // A negative position means the id has no list, and it is counted here as 0. For example,
        // 1800 lies 200 from both 1600 and 2000 and takes the lower step, while 1801 takes 2000.
        const int position = NearestDpiPosition(c.id, c.typed);
        EXPECT_EQ(position < 0 ? 0 : SensorDpiAt(c.id, position), c.expected)
            << std::hex << c.id << " " << std::dec << c.typed;
    }
}
