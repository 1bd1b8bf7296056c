/*
 * Checks the two functions that turn the level byte of the mouse's general data into a current
 * level index. The high nibble n picks the n-th enabled level, counting from 1. A set mask bit
 * disables the level with that number. When no enabled level matches, the DPI version still
 * accepts n itself if n is below the level count; otherwise both versions keep the old value.
 */
#include <gtest/gtest.h>

#include "device/mouse/CurrentLevel.h"

namespace {

// One table row: the level byte, the disable mask, the number of sensor levels, the previous
// level, the expected result and the reason shown on failure.
struct DpiCase {
    uint8_t levelByte;
    uint8_t mask;
    int levelCount;
    int oldLevel;
    int expected;
    const char* why;
};

TEST(CurrentLevel, DpiLevelCountsOnlyEnabledLevels) {
    const DpiCase cases[] = {
        {0x20, 0x01, 6, -1, 2, "level 0 off: levels 1 and 2 are the first two enabled"},
        {0x10, 0x00, 6, -1, 0, "first enabled level of an all-on mask"},
        {0x36, 0xC0, 8, -1, 2, "the low nibble (enabled count) plays no part"},
        {0x30, 0x05, 6, -1, 4, "levels 0 and 2 off: enabled 1, 3, 4"},
        {0x90, 0x00, 10, -1, 8, "levels above 7 are never masked"},
        {0x00, 0x00, 6, 3, 0, "n = 0 names no enabled level, but 0 is below the count"},
        {0x50, 0x0F, 6, 3, 5, "only levels 4 and 5 on: no fifth one, n itself is below the count"},
        {0x70, 0x00, 6, 3, 3, "n above the count: the old value stays"},
        {0x20, 0x00, 0, 4, 4, "no sensor levels at all: the old value stays"},
    };
    for (const DpiCase& c : cases)
        EXPECT_EQ(DpiLevelFromGeneral(c.levelByte, c.mask, c.levelCount, c.oldLevel), c.expected) << c.why;
}

TEST(CurrentLevel, LodLevelChangesOnlyWhenAnEnabledLevelMatches) {
    // The high nibble is 3 and level 0 is masked, so the third enabled level is 3.
    EXPECT_EQ(LodLevelFromGeneral(0x30, 0x01, -1), 3); // enabled 1, 2, 3
    EXPECT_EQ(LodLevelFromGeneral(0x80, 0x00, 2), 7);
    EXPECT_EQ(LodLevelFromGeneral(0x00, 0x00, 2), 2); // n = 0: unchanged (unlike DPI)
    EXPECT_EQ(LodLevelFromGeneral(0x30, 0xFC, 5), 5); // only two levels on
    EXPECT_EQ(LodLevelFromGeneral(0x90, 0x00, 1), 1); // beyond the eight levels
}

} // namespace
