// The keyboard monitor against the simulator's consumer-control interface, and the conditions under
// which it switches the monitor keyboard's switch keys.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "SimSession.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "device/apply/KbMonitor.h"
#include "records/ProfileRecord.h"

namespace {

// A driver whose presence the test sets.
class PresenceDriver : public CHidDrv {
public:
    // Returns the handle the test sets; nullptr stands for an absent device, and 0x100 is only a
    // non-null marker for a present one.
    HANDLE GetMainHandle() override { return handle; }
    HANDLE handle = reinterpret_cast<HANDLE>(0x100);
};

// A keyboard model that records its UpdateMatrix calls and answers them from a script (then 1).
class ScriptedKeyboard : public CHidDev {
public:
    // m_pDrv points at a member of this class. The destructor clears it because that member is
    // destroyed before the base class destructor runs.
    ScriptedKeyboard() : CHidDev(20) { m_pDrv = &driver; }
    ~ScriptedKeyboard() override { m_pDrv = nullptr; }
    // Records every state requested and answers from the script, then 1 once the script is used
    // up. For example, answers {0, 1} give 0, then 1, then 1 for every later call.
    int UpdateMatrix(int state) override {
        states.push_back(state);
        if (answers.empty()) return 1;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    PresenceDriver driver;
    std::vector<int> states;
    std::deque<int> answers;
};

class KbMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        devtest::ConfigureDevices();
        // Sets the three switch keys that the "press kbmon" commands choose among.
        gVar.ms.KeySwVk[0] = 0x04;
        gVar.ms.KeySwVk[1] = 0x05;
        gVar.ms.KeySwVk[2] = 0x06;
        DebugLevel = 1;
        profile = std::make_unique<ProfileRecord>();
        *profile = {};
        // The main window's handling of the monitor's reports.
        window.onOther = [this](const MSG& msg) {
            if (msg.message == kMsgSwitchKeyReport && monitor)
                monitor->SwitchKeySet(static_cast<uint16_t>(msg.wParam), window.hwnd());
        };
    }
    void TearDown() override {
        // Destroys the monitor while the window, keyboard and profile it is linked to still exist.
        monitor.reset();
        DebugLevel = 0;
    }
    KbMonitorLinks Links() {
        KbMonitorLinks links;
        links.monitorKeyboard = &keyboard;
        // Lets a case hide the profile by setting profileShown to false, in which case the link
        // returns nullptr.
        links.currentProfile = [this] { return profileShown ? profile.get() : nullptr; };
        // The count uses a volatile field and an interlocked increment, so it stays correct if a
        // request comes from another thread.
        links.requestKeySetJob = [this] { InterlockedIncrement(&jobs); };
        return links;
    }

    testsupport::SleepRecorder sleeps;
    testsupport::DebugOutputRecorder log;
    devtest::MessageWindow window;
    std::unique_ptr<ProfileRecord> profile;
    bool profileShown = true;
    ScriptedKeyboard keyboard;
    volatile LONG jobs = 0;
    std::unique_ptr<CKbMonitor> monitor;
};

TEST_F(KbMonitor, SwitchKeyStoresTheKeySetRequestsTheJobAndPosts1435) {
    devtest::SimSession sim;
    monitor = std::make_unique<CKbMonitor>(Links());
    ASSERT_TRUE(monitor->OpenKbMonitor());
    // Opening alone already asks the keyboard for state 1, before the monitor is started.
    EXPECT_EQ(keyboard.states, std::vector<int>({1})); // an opened monitor switches the keys on
    ASSERT_TRUE(monitor->StartKbMonitor(window.hwnd()));

    profile->msCurMode = 1;
    ASSERT_TRUE(sim.Command(L"press kbmon 1"));
    // The value is preset to 9, so a Wait that writes nothing cannot pass for key set 1.
    WPARAM keySet = 9;
    ASSERT_TRUE(window.Wait(kMsgKeySetSwitch, 3000, &keySet));
    EXPECT_EQ(keySet, 1u);
    EXPECT_EQ(profile->msModes[1].curKeyMode, 1);
    EXPECT_EQ(jobs, 1);
    EXPECT_TRUE(devtest::Logged(L"KbMonitor Thread Start..."));

    // The same key again while mode 1 is current and already on key set 1: nothing.
    ASSERT_TRUE(sim.Command(L"press kbmon 1"));
    // A 400 ms wait that sees no message shows that the repeated key was dropped.
    EXPECT_FALSE(window.Wait(kMsgKeySetSwitch, 400, nullptr));
    EXPECT_EQ(jobs, 1);

    ASSERT_TRUE(sim.Command(L"press kbmon 2"));
    ASSERT_TRUE(window.Wait(kMsgKeySetSwitch, 3000, &keySet));
    EXPECT_EQ(keySet, 2u);
    EXPECT_EQ(jobs, 2);
}

TEST_F(KbMonitor, ReportsWithoutTheSwitchMarkOrFromAnotherReportIdAreIgnored) {
    devtest::SimSession sim;
    monitor = std::make_unique<CKbMonitor>(Links());
    ASSERT_TRUE(monitor->OpenKbMonitor());
    ASSERT_TRUE(monitor->StartKbMonitor(window.hwnd()));
    // The two raw reports, the garbage report and key index 0 must all be ignored. The last step
    // then shows that reading continues after them.
    ASSERT_TRUE(sim.Command(L"input kbmon 02 05 31"));
    ASSERT_TRUE(sim.Command(L"input kbmon 03 05 30"));
    ASSERT_TRUE(sim.Command(L"garbage kbmon 1"));
    ASSERT_TRUE(sim.Command(L"press kbmon 0"));
    EXPECT_FALSE(window.Wait(kMsgKeySetSwitch, 500, nullptr));
    EXPECT_EQ(jobs, 0);
    // Mode 1 keeps key set 0, because nothing was stored.
    EXPECT_EQ(profile->msModes[1].curKeyMode, 0);
    // Still reading: a good report is acted on.
    ASSERT_TRUE(sim.Command(L"press kbmon 2"));
    EXPECT_TRUE(window.Wait(kMsgKeySetSwitch, 3000, nullptr));
}

TEST_F(KbMonitor, OpensTheSecondProductWhenTheFirstIsAbsent) {
    // The simulated monitor answers only to product 0x002A, so the open must come from the second
    // id, and the monitor handle is opened exactly once.
    devtest::SimSession sim(L"[kbmon]\nPID=0x002A\n");
    monitor = std::make_unique<CKbMonitor>(Links());
    EXPECT_TRUE(monitor->OpenKbMonitor());
    EXPECT_EQ(sim.TraceCount("kbmon monitor open ok"), 1u);
}

TEST_F(KbMonitor, WithoutTheKeyboardTheThreadIdlesAndIsArmedByALaterOpen) {
    // Neither device is plugged in: opening fails without any UpdateMatrix call, yet the thread
    // still starts, and a later open after plugging in makes it act on presses.
    devtest::SimSession sim(L"[kbmon]\nPlugged=0\n[kb]\nPlugged=0\n");
    monitor = std::make_unique<CKbMonitor>(Links());
    EXPECT_FALSE(monitor->OpenKbMonitor());
    EXPECT_TRUE(keyboard.states.empty());
    ASSERT_TRUE(monitor->StartKbMonitor(window.hwnd()));
    // Gives the monitor thread time to run before the next step.
    Sleep(200);
    ASSERT_TRUE(sim.Command(L"plug kbmon"));
    ASSERT_TRUE(monitor->OpenKbMonitor());
    Sleep(300);
    ASSERT_TRUE(sim.Command(L"press kbmon 2"));
    WPARAM keySet = 9;
    EXPECT_TRUE(window.Wait(kMsgKeySetSwitch, 3000, &keySet));
    EXPECT_EQ(keySet, 2u);
}

TEST_F(KbMonitor, ReopeningWhileTheThreadReadsClosesTheOldHandleOnce) {
    devtest::SimSession sim;
    monitor = std::make_unique<CKbMonitor>(Links());
    ASSERT_TRUE(monitor->OpenKbMonitor());
    ASSERT_TRUE(monitor->StartKbMonitor(window.hwnd()));
    Sleep(200);
    // A second open while the thread reads must close the first handle exactly once.
    ASSERT_TRUE(monitor->OpenKbMonitor());
    EXPECT_TRUE(sim.WaitForTraceCount("kbmon monitor close ok", 1));
    ASSERT_TRUE(sim.Command(L"unplug kbmon"));
    Sleep(200); // the pending read fails; the thread keeps trying without spinning
    monitor->Stop();
    EXPECT_TRUE(devtest::Logged(L"Thread exit!\n"));
    monitor.reset();
    EXPECT_TRUE(sim.WaitForTraceCount("kbmon monitor close ok", 2));
    // Two opens must be matched by two closes once the monitor is destroyed.
    EXPECT_EQ(sim.TraceCount("kbmon monitor open ok"), 2u);
}

TEST_F(KbMonitor, SwitchingTheKeysNeedsModelSettingProfileAndDevice) {
    struct Case {
        bool model;
        uint8_t firstSwitchKey;
        bool profile;
        bool present;
        std::deque<int> answers;
        std::vector<int> calls;
        std::vector<DWORD> sleeps;
    };
    // Each case sets the model link, the first switch key, the profile and device presence, then
    // the UpdateMatrix answers. It expects the calls made and the sleeps recorded. An answer of 0
    // is retried once after 300 ms, so both {0, 0} and {0, 1} give two calls. A missing model, a
    // first key of 0, no profile or an absent device gives no call at all.
    const Case cases[] = {
        {true, 0x04, true, true, {1}, {0}, {}},
        {true, 0x04, true, true, {0, 0}, {0, 0}, {300}},
        {true, 0x04, true, true, {0, 1}, {0, 0}, {300}},
        {false, 0x04, true, true, {}, {}, {}},
        {true, 0x00, true, true, {}, {}, {}},
        {true, 0x04, false, true, {}, {}, {}},
        {true, 0x04, true, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        keyboard.states.clear();
        keyboard.answers = c.answers;
        keyboard.driver.handle = c.present ? reinterpret_cast<HANDLE>(0x100) : nullptr;
        gVar.ms.KeySwVk[0] = c.firstSwitchKey;
        profileShown = c.profile;
        sleeps.sleeps.clear();
        KbMonitorLinks links = Links();
        if (!c.model) links.monitorKeyboard = nullptr;
        // A monitor that was never opened still reacts to SetKbMonitorMode(0) by asking for state
        // 0.
        CKbMonitor kbMonitor(links);
        kbMonitor.SetKbMonitorMode(0);
        EXPECT_EQ(keyboard.states, c.calls);
        EXPECT_EQ(sleeps.sleeps, c.sleeps);
    }
}

} // namespace
