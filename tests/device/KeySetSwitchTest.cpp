/*
 * Tests KeySetFromMonitorValue, which maps a monitor report value to a key set index, or -1 when
 * nothing should change. It uses the three switch keys, the profile's current mode and mode 1's
 * current key set. The cases cover the switch mark, unknown and unset keys, a missing profile, and
 * skipping a key set that is already applied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "device/apply/KeySetSwitch.h"
#include "records/ProfileRecord.h"

namespace {

struct SwitchCase {
    uint16_t value;    // report byte 1 + 256 x byte 2
    int currentMode;   // the profile's current device mode
    int keySetOfMode1; // current key set of device mode 1
    int expected;
    const char* why;
};

TEST(KeySetSwitch, ReportSelectsTheKeySetOfTheMatchingSwitchKey) {
    const uint8_t keys[3] = {0x04, 0x05, 0x06};
    // For example, 0x3005 has 0x05 as its low byte, the second key, so it gives 1; 0x3105 fails
    // because its high byte is not 0x30.
    const SwitchCase cases[] = {
        {0x3005, 0, 0, 1, "second switch key"},
        {0x3004, 0, 2, 0, "first switch key"},
        {0x3006, 2, 0, 2, "third switch key"},
        {0x3105, 0, 0, -1, "second byte not 0x30"},
        {0x3007, 0, 0, -1, "not a switch key"},
        {0x3005, 1, 1, -1, "mode 1 current and already on key set 1"},
        {0x3005, 0, 1, 1, "same key set but another mode current: applied again"},
        {0x3005, 1, 0, 1, "mode 1 current on another key set"},
    };
    auto profile = std::make_unique<ProfileRecord>();
    for (const SwitchCase& c : cases) {
        *profile = {};
        profile->msCurMode = c.currentMode;
        profile->msModes[1].curKeyMode = c.keySetOfMode1;
        EXPECT_EQ(KeySetFromMonitorValue(c.value, keys, profile.get()), c.expected) << c.why;
    }
}

TEST(KeySetSwitch, NothingWithoutProfileAndUnsetKeysMatchNothing) {
    const uint8_t keys[3] = {0x04, 0x00, 0x00};
    auto profile = std::make_unique<ProfileRecord>();
    EXPECT_EQ(KeySetFromMonitorValue(0x3004, keys, nullptr), -1);
    // A report with key byte 0 must not pick an unset slot.
    EXPECT_EQ(KeySetFromMonitorValue(0x3000, keys, profile.get()), -1);
    EXPECT_EQ(KeySetFromMonitorValue(0x3004, keys, profile.get()), 0);
}

} // namespace
