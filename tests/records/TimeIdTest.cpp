/*
 * MakeTimeId packs local time with one 20 ms Sleep: hour mod 16 at bit 20, minute at 14, second at
 * 8 and the low byte of milliseconds at 0. SteppingClock pins the time, and SleepRecorder collects
 * the pauses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/TimeId.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;

TEST(TimeId, PacksTheLocalTimeAfterA20msPause) {
    struct Case {
        SYSTEMTIME time;
        uint32_t id;
    };
    const Case cases[] = {
        {TimeOfDay(13, 45, 30, 300), (13u << 20) | (45u << 14) | (30u << 8) | (300u & 0xFF)},
        {TimeOfDay(17, 59, 59, 999), (1u << 20) | (59u << 14) | (59u << 8) | (999u & 0xFF)}, // hour mod 16
        {TimeOfDay(0, 0, 0, 256), 0u},
    };
    for (const Case& c : cases) {
        testsupport::SleepRecorder sleeps;
        SteppingClock clock(c.time, 0);
        EXPECT_EQ(MakeTimeId(), c.id);
        EXPECT_EQ(sleeps.sleeps, (std::vector<DWORD>{20}));
    }
}

TEST(TimeId, RecordIdsAreNeverZero) {
    testsupport::SleepRecorder sleeps;
    SteppingClock midnight(TimeOfDay(0, 0, 0, 0), 0);
    // Midnight packs to 0, which MakeRecordId turns into 1.
    EXPECT_EQ(MakeTimeId(), 0u);
    EXPECT_EQ(MakeRecordId(), 1u);
}
