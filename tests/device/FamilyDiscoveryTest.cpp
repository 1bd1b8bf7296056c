// Discovery of the keyboards and the pad against the device simulator.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SimSession.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "device/pad/DrvPad.h"

namespace {

// Describes one driver family: how to build its driver, and the names under which the simulator
// traces its handles and the driver logs its search.
struct Family {
    const char* name;
    std::function<CHidDrv*()> make;
    const char* device;       // in the trace
    const wchar_t* simDevice; // in simulator commands
    // Each role names one handle whose "open ok" and "close ok" trace lines are counted.
    std::vector<const char*> roles;
    const wchar_t* lookingFor;
};

// The first two entries build CDrvAlder in different roles on the same kb device with the same
// roles. The pad's lookingFor string keeps its own case and prefix, matching its log line as
// written.
const Family kFamilies[] = {
    {"keyboard",
     [] { return new CDrvAlder(AlderRole::Keyboard); },
     "kb",
     L"kb",
     {"device", "cmd"},
     L"FindDev: looking for VID_258A&PID_0016"},
    {"mouse key interface",
     [] { return new CDrvAlder(AlderRole::MouseKeyInterface); },
     "kb",
     L"kb",
     {"device", "cmd"},
     L"FindDev: looking for VID_258A&PID_0016"},
    {"second keyboard",
     [] { return new CDrvBirch; },
     "kb2",
     L"kb2",
     {"matrix"},
     L"FindDev: looking for VID_258A&PID_0020"},
    {"pad", [] { return new CDrvPad; }, "pad", L"pad", {"general"}, L"CDrvPad  FindDev: looking for VID_258a&PID_1010"},
};

class FamilyDiscovery : public ::testing::Test {
protected:
    void SetUp() override {
        devtest::ConfigureDevices();
        // Turns debug output on for the Logged checks; TearDown sets it back to 0.
        DebugLevel = 1;
    }
    void TearDown() override { DebugLevel = 0; }

    // Discovers with a new driver of `family`, then destroys it and checks the closes.
    int DiscoverAndClose(const Family& family, devtest::SimSession& sim, bool* present = nullptr) {
        std::unique_ptr<CHidDrv> drv(family.make());
        EXPECT_EQ(drv->Init(nullptr), 1);
        int result = drv->FindDev();
        if (present) *present = drv->GetMainHandle() != nullptr;
        // The driver is destroyed first. Then, for each role, the test waits until as many close
        // traces as open traces have appeared.
        drv.reset();
        for (const char* role : family.roles) {
            std::string prefix = std::string(family.device) + " " + role;
            EXPECT_TRUE(sim.WaitForTraceCount(prefix + " close ok", sim.TraceCount(prefix + " open ok")))
                << family.name << " " << role;
        }
        return result;
    }

    testsupport::SleepRecorder sleeps;
    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
};

TEST_F(FamilyDiscovery, EachFamilyFindsItsDeviceAndLosesItWhenUnplugged) {
    for (const Family& family : kFamilies) {
        devtest::SimSession sim;
        // The mouse's keyboard interface is the second family's device in this test's device set.
        gVar.ms.KeySwKbPID = std::string(family.device) == "kb2" ? 0x0020 : 0x0016;
        // Clearing the log makes Logged see only this family's search.
        log.lines().clear();
        bool present = false;
        EXPECT_EQ(DiscoverAndClose(family, sim, &present), 1) << family.name;
        EXPECT_TRUE(present) << family.name;
        EXPECT_TRUE(devtest::Logged(family.lookingFor)) << family.name;
        for (const char* role : family.roles)
            EXPECT_EQ(sim.TraceCount(std::string(family.device) + " " + role + " open ok"), 1u) << family.name;

        // After the unplug, the same discovery must return 0 and leave no main handle.
        ASSERT_TRUE(sim.Command(std::wstring(L"unplug ") + family.simDevice));
        EXPECT_EQ(DiscoverAndClose(family, sim, &present), 0) << family.name;
        EXPECT_FALSE(present) << family.name;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(FamilyDiscovery, PadWithAnotherPasswordOrUnreadableStateCountsAsAbsent) {
    // Index 3 is the pad entry, so this depends on the order of kFamilies.
    const Family& pad = kFamilies[3];
    {
        // The simulated pad's password is set to 5a,a6. The expected warning lists that device
        // value first.
        devtest::SimSession sim(L"[pad]\nPassword=5a,a6\n");
        EXPECT_EQ(DiscoverAndClose(pad, sim), 0);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, L"Pad Pd Error: 5aa6, 5aa5");
        EXPECT_EQ(boxes.messages[0].caption, L"Warning");
    }
    {
        devtest::SimSession sim;
        // The next three pad exchanges fail with error 31, which the driver logs once in decimal
        // and once as 0x1f.
        ASSERT_TRUE(sim.Command(L"fail pad 3 31"));
        EXPECT_EQ(DiscoverAndClose(pad, sim), 0);
        EXPECT_TRUE(devtest::Logged(L"GetCommand err=31"));
        EXPECT_TRUE(devtest::Logged(L"FindDev: Get general data error, err=0x1f"));
    }
}

TEST_F(FamilyDiscovery, KeyboardProductStringDifferingOnlyInCaseIsAccepted) {
    // With the product check on, an all-capitals product string is still accepted.
    devtest::SimSession sim(L"[kb]\nProduct=TESSEL KEYBOARD\n");
    CDrvAlder keyboard;
    keyboard.SetProductStringCheck(true);
    ASSERT_EQ(keyboard.Init(nullptr), 1);
    EXPECT_EQ(keyboard.FindDev(), 1);
    EXPECT_TRUE(devtest::Logged(L"Usb String=TESSEL KEYBOARD, Our Str=Tessel Keyboard"));
}

} // namespace
