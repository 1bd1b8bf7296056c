// The Windows pointer settings of a mouse mode: only values that differ are set, each announced.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ApplyTestSupport.h"
#include "device/mouse/PointerSettings.h"

namespace {

// Windows as the test sets it up, recording what is set and broadcast.
class FakePointerSystem : public PointerSystem {
public:
    // These starting values equal the profile's mode in SetUp, so an apply with no changes must
    // set nothing.
    UINT doubleClick = 500;
    UINT wheelLines = 3;
    int mouse[3] = {6, 10, 1};
    int speed = 10;
    int trails = 0;

    struct Call {
        UINT action;
        UINT uiParam;
        uintptr_t pvParam;
        std::vector<int> values; // SPI_SETMOUSE: the three values behind pvParam
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> sets;
    std::vector<std::pair<WPARAM, std::vector<int>>> broadcasts;

    UINT DoubleClickTime() override { return doubleClick; }
    // Only the four queried actions are answered. Any other action returns FALSE.
    BOOL Get(UINT action, void* value) override {
        switch (action) {
        case SPI_GETWHEELSCROLLLINES:
            *static_cast<UINT*>(value) = wheelLines;
            return TRUE;
        case SPI_GETMOUSE:
            memcpy(value, mouse, sizeof mouse);
            return TRUE;
        case SPI_GETMOUSESPEED:
            *static_cast<int*>(value) = speed;
            return TRUE;
        case SPI_GETMOUSETRAILS:
            *static_cast<int*>(value) = trails;
            return TRUE;
        default:
            return FALSE;
        }
    }
    BOOL Set(UINT action, UINT uiParam, void* pvParam) override {
        Call call{action, uiParam, reinterpret_cast<uintptr_t>(pvParam), {}};
        if (action == SPI_SETMOUSE) call.values.assign(static_cast<int*>(pvParam), static_cast<int*>(pvParam) + 3);
        // The address of the caller's array can change from call to call, so it is zeroed and only
        // the three values are compared.
        if (action == SPI_SETMOUSE) call.pvParam = 0;
        sets.push_back(call);
        return TRUE;
    }
    void Broadcast(WPARAM action, LPARAM lParam) override {
        std::vector<int> values;
        // A non-zero lParam is read as three ints, the form a SPI_SETMOUSE broadcast carries.
        // Other broadcasts leave values empty.
        if (lParam) values.assign(reinterpret_cast<int*>(lParam), reinterpret_cast<int*>(lParam) + 3);
        broadcasts.emplace_back(action, values);
    }
};

class PointerSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown removes the fake so no later code calls into a destroyed fixture member.
        SetPointerSystem(&system);
        rec = applytest::NewProfile();
        MouseMode& mode = rec->msModes[0];
        mode.doubleClickTime = 500;
        mode.wheelLines = 3;
        mode.pointerPrecision = 1;
        mode.pointerSpeed = 10;
        mode.mouseTrails = 0;
    }
    void TearDown() override { SetPointerSystem(nullptr); }

    FakePointerSystem system;
    std::unique_ptr<ProfileRecord> rec;
};

TEST_F(PointerSettings, ValuesEqualToWindowsAreNotSet) {
    ApplyPointerSettings(rec->msModes[0]);
    EXPECT_TRUE(system.sets.empty());
    EXPECT_TRUE(system.broadcasts.empty());
}

TEST_F(PointerSettings, EachDifferingValueIsSetAndBroadcastWithItsAction) {
    MouseMode& mode = rec->msModes[0];
    mode.doubleClickTime = 620;
    mode.wheelLines = 0xFFFFFFFF; // one screen per wheel step
    mode.pointerPrecision = 0;
    mode.pointerSpeed = 14;
    mode.mouseTrails = 5;
    ApplyPointerSettings(mode);
    using Call = FakePointerSystem::Call;
    const std::vector<Call> expected = {
        {SPI_SETDOUBLECLICKTIME, 620, 0, {}}, {SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, 0, {}},
        {SPI_SETMOUSE, 0, 0, {0, 0, 0}},      {SPI_SETMOUSESPEED, 0, 14, {}},
        {SPI_SETMOUSETRAILS, 5, 0, {}},
    };
    EXPECT_EQ(system.sets, expected);
    const std::vector<std::pair<WPARAM, std::vector<int>>> broadcasts = {
        {SPI_SETDOUBLECLICKTIME, {}}, {SPI_SETWHEELSCROLLLINES, {}}, {SPI_SETMOUSE, {0, 0, 0}},
        {SPI_SETMOUSESPEED, {}},      {SPI_SETMOUSETRAILS, {}},
    };
    // Each set is followed by a broadcast of its action. Only SPI_SETMOUSE carries the three
    // values.
    EXPECT_EQ(system.broadcasts, broadcasts);
}

TEST_F(PointerSettings, PrecisionOnSendsThresholdsAndAcceleration) {
    // Windows reports precision off while the profile has it on, so the three values 6, 10, 1 are
    // set. It is the only set, since every other value matches.
    system.mouse[0] = system.mouse[1] = system.mouse[2] = 0;
    ApplyPointerSettings(rec->msModes[0]);
    ASSERT_EQ(system.sets.size(), 1u);
    EXPECT_EQ(system.sets[0].values, (std::vector<int>{6, 10, 1}));
}

TEST_F(PointerSettings, ValuesWindowsDoesNotTakeAreLeftAlone) {
    testsupport::DebugOutputRecorder log;
    MouseMode& mode = rec->msModes[0];
    // A speed of 0 and a double-click time of 0 are not sent.
    mode.pointerSpeed = 0;
    mode.doubleClickTime = 0;
    ApplyPointerSettings(mode);
    EXPECT_TRUE(system.sets.empty());
}

} // namespace
