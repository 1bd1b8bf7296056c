// Discovery of the mouse against the device simulator: the sequence of reports and sleeps, each way it
// can fail, and what it leaves in the global state.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "SimSession.h"
#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/mouse/DrvCedar.h"
#include "device/hid/HidDev.h"
#include "device/hid/MouseReported.h"

namespace {

using devtest::Logged;

// A trace line cut after the first six report bytes (data reports are 520 bytes long).
std::string Head(const std::string& line) {
    // Cuts each line to 35 characters and then trims trailing spaces. "mouse data get ok " plus
    // six bytes is exactly 35 characters. The cmd prefix is one character shorter, so its 35th
    // character is a space and gets trimmed. Short lines such as "mouse cmd open ok" are kept
    // whole.
    std::string head = line.substr(0, 35);
    while (!head.empty() && head.back() == ' ')
        head.pop_back();
    return head;
}

class MouseDiscovery : public ::testing::Test {
protected:
    void SetUp() override {
        devtest::ConfigureDevices();
        DebugLevel = 1;
    }
    void TearDown() override {
        SetSleepHook(nullptr);
        DebugLevel = 0;
    }

    void Start(const std::wstring& extraIni = L"") {
        // The old session is destroyed before the new one is created.
        sim.reset();
        sim = std::make_unique<devtest::SimSession>(extraIni);
        // Sleeps are recorded, not waited; a test may run a simulator command at a chosen sleep.
        SetSleepHook([this](DWORD ms) {
            sleeps.push_back(ms);
            auto action = atSleep.find(sleeps.size() - 1);
            if (action != atSleep.end()) sim->Command(action->second);
        });
    }

    // Runs discovery on a new driver and keeps it for inspection.
    int Discover() {
        drv = std::make_unique<CDrvCedar>();
        EXPECT_EQ(drv->Init(nullptr), 1);
        const int result = drv->FindDev();
        // What the window takes over from the search.
        TakeMouseFindings(drv->Findings());
        return result;
    }

    // Each interface the driver opened was closed exactly once, once the driver is gone.
    void ExpectEveryHandleClosedOnce() {
        // The driver is destroyed first. Then, for each role, the test waits until the close
        // traces equal the open traces.
        drv.reset();
        for (const char* role : {"cmd", "data", "notify"}) {
            std::string open = std::string("mouse ") + role + " open ok";
            std::string close = std::string("mouse ") + role + " close ok";
            EXPECT_TRUE(sim->WaitForTraceCount(close, sim->TraceCount(open))) << role;
        }
    }

    std::vector<std::string> LookedFor() {
        std::vector<std::string> ids;
        for (const std::wstring& line : devtest::LogLines())
            if (line.rfind(L"CDrvCedar  FindDev: looking for ", 0) == 0) ids.emplace_back(line.end() - 4, line.end());
        return ids;
    }

    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
    std::unique_ptr<devtest::SimSession> sim;
    std::unique_ptr<CDrvCedar> drv;
    std::vector<DWORD> sleeps;
    std::map<size_t, std::wstring> atSleep;
};

TEST_F(MouseDiscovery, ReportsAndSleepsComeInTheirFixedOrder) {
    Start();
    std::vector<std::string> steps;
    size_t traced = 0;
    // Replaces Start's hook, so atSleep is not used here. At each sleep the hook first copies the
    // trace lines not yet taken, then adds the sleep, which builds one sequence in the order
    // things happened.
    SetSleepHook([&](DWORD ms) {
        auto lines = sim->Trace();
        for (; traced < lines.size(); ++traced)
            steps.push_back(Head(lines[traced]));
        steps.push_back("sleep " + std::to_string(ms));
    });
    ASSERT_EQ(Discover(), 1);
    // Takes the trace lines written after the last sleep.
    auto lines = sim->Trace();
    for (; traced < lines.size(); ++traced)
        steps.push_back(Head(lines[traced]));

    const std::vector<std::string> expected = {
        "mouse cmd open ok",
        "mouse data open ok",
        "mouse notify open ok",
        // password
        "sleep 100",
        "mouse cmd set ok 05 01 00 00 00 00",
        "sleep 40",
        "mouse cmd get ok 05 01 11 22 33 44",
        // general data of mode 1
        "sleep 600",
        "mouse cmd set ok 05 11 00 00 00 00",
        "sleep 80",
        "mouse data get ok 04 11 00 00 00 00",
        // device mode
        "sleep 40",
        "mouse cmd set ok 05 02 00 00 00 00",
        "sleep 40",
        "mouse cmd get ok 05 02 01 00 00 00",
        // debounce
        "sleep 40",
        "mouse cmd set ok 05 1a 00 00 00 00",
        "sleep 40",
        "mouse cmd get ok 05 1a 04 00 00 00",
        // levels of modes 2 and 3
        "sleep 40",
        "mouse cmd set ok 05 21 00 00 00 00",
        "sleep 80",
        "mouse data get ok 04 21 00 00 00 00",
        "sleep 40",
        "mouse cmd set ok 05 31 00 00 00 00",
        "sleep 80",
        "mouse data get ok 04 31 00 00 00 00",
    };
    EXPECT_EQ(steps, expected);

    // The factory memory of the simulated mouse: mode 1, debounce 4, current level positions 2, 3 and 4
    // over six enabled levels.
    EXPECT_EQ(g_nCurMode, 1);
    EXPECT_EQ(drv->m_nCurMode, 1);
    EXPECT_EQ(g_nDebounce, 4);
    // Level positions 2, 3 and 4 appear as 1, 2 and 3, so the stored levels count from 0.
    EXPECT_EQ(g_nCurDpiLevel[0], 1);
    EXPECT_EQ(g_nCurDpiLevel[1], 2);
    EXPECT_EQ(g_nCurDpiLevel[2], 3);
    EXPECT_TRUE(Logged(L"FindDev: GetMode= 1"));
    EXPECT_TRUE(Logged(L"GetDebounce: 4"));
    EXPECT_TRUE(Logged(L"g_nCurDpiLevel = 1, 2, 3"));
    // Builds the handle line with the driver's own format and handle values, so it can be matched
    // exactly in the log.
    wchar_t handles[80];
    swprintf(handles, 80, L"m_hCmd=0x%x, m_hData=0x%x, m_hNotify=0x%x", LogHandle(drv->m_hCmd), LogHandle(drv->m_hData),
             LogHandle(drv->m_hNotify.Get()));
    EXPECT_TRUE(Logged(handles));
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_NE(drv->GetMainHandle(), nullptr);
    ExpectEveryHandleClosedOnce();
}

TEST_F(MouseDiscovery, ProductIdsAreTriedInOrderEachOnce) {
    struct Case {
        int configured;
        const wchar_t* devicePid;
        std::vector<std::string> tried;
        int result;
    };
    // A configured id outside the fixed list is tried first. An id already in the list keeps its
    // place, and no id is tried twice. For example, 0x0028 gives "1007" then "0028", while 0x1234
    // gives "1234", "1007", "0028".
    const Case cases[] = {
        {0x1007, L"0x1007", {"1007"}, 1},
        {0x0028, L"0x0028", {"1007", "0028"}, 1},
        {0x1234, L"0x1007", {"1234", "1007"}, 1},
        {0x1234, L"0x0028", {"1234", "1007", "0028"}, 1},
        {0x1234, L"0x4321", {"1234", "1007", "0028"}, 0},
    };
    for (const Case& c : cases) {
        Start(std::wstring(L"[mouse]\nPID=") + c.devicePid + L"\n");
        log.lines().clear();
        gVar.ms.PID = c.configured;
        EXPECT_EQ(Discover(), c.result) << c.configured;
        EXPECT_EQ(LookedFor(), c.tried) << c.configured;
        ExpectEveryHandleClosedOnce();
    }
}

TEST_F(MouseDiscovery, PasswordMismatchRejectsTheMouse) {
    struct Case {
        uint8_t configured[4];
        const wchar_t* fault; // simulator command before discovery, or null
        int result;
    };
    const Case cases[] = {
        {{0x11, 0x22, 0x33, 0x44}, nullptr, 1},
        {{0x00, 0x00, 0x00, 0x00}, nullptr, 1}, // all zero: not checked
        {{0x11, 0x22, 0x33, 0x45}, nullptr, -1},
        // Never answered in three tries (each of three exchanges): discovery goes on unchecked.
        {{0x11, 0x22, 0x33, 0x45}, L"fail mouse 9 31", 1},
    };
    for (const Case& c : cases) {
        Start();
        boxes.messages.clear();
        log.lines().clear();
        memcpy(gVar.ms.PSD, c.configured, 4);
        // Nine failing exchanges cover three tries of each of the three password exchanges.
        if (c.fault) sim->Command(c.fault);
        EXPECT_EQ(Discover(), c.result);
        if (c.result == -1) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0].text, L"Psd Unmatch");
            EXPECT_EQ(boxes.messages[0].caption, L"Warning");
            EXPECT_TRUE(Logged(L"Psd unmatched: dev=11,22,33,44"));
            // A rejected mouse leaves no main handle.
            EXPECT_EQ(drv->GetMainHandle(), nullptr);
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
        if (c.fault) {
            EXPECT_TRUE(Logged(L"FindDev: GetPsd, err=0x1f"));
        }
        ExpectEveryHandleClosedOnce();
    }
}

TEST_F(MouseDiscovery, GeneralDataMustBeReadableAndMarked) {
    struct Case {
        const wchar_t* before;  // simulator command before discovery
        const wchar_t* atFirst; // simulator command at the first 600 ms sleep
        const wchar_t* logged;
        int generalTries;
    };
    // generalTries counts the attempts to read the general data. Bad data and failed reads are
    // tried four times, while an unplug ends after the first attempt.
    const Case cases[] = {
        {L"poke mouse general1 0 65", nullptr, L"FindDev: Get general data 0x64!=General_Data[0]", 4},
        {nullptr, L"fail mouse 1000 31", L"FindDev: Get general data error, err=0x1f", 4},
        {nullptr, L"unplug mouse", L"FindDev: dev is out", 1},
    };
    for (const Case& c : cases) {
        Start();
        log.lines().clear();
        sleeps.clear();
        atSleep.clear();
        if (c.before) {
            ASSERT_TRUE(sim->Command(c.before));
        }
        if (c.atFirst) atSleep[2] = c.atFirst; // sleeps: 100 and 40 (password), then the first 600
        EXPECT_EQ(Discover(), 0) << c.logged;
        EXPECT_TRUE(Logged(c.logged));
        // Each general data attempt starts with a 600 ms sleep, so counting those sleeps counts
        // the attempts.
        EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 600u), c.generalTries) << c.logged;
        EXPECT_EQ(drv->GetMainHandle(), nullptr);
        ExpectEveryHandleClosedOnce();
    }
}

TEST_F(MouseDiscovery, DebounceOutsideTwoToEightBecomesFive) {
    struct Case {
        const wchar_t* before;
        int expected;
    };
    // 1 and 9 fall outside 2 to 8 and become 5, while 2 and 8 are kept; a failed read also gives
    // 5.
    const Case cases[] = {
        {L"poke mouse settings 1 01", 5},
        {L"poke mouse settings 1 09", 5},
        {L"poke mouse settings 1 02", 2},
        {L"poke mouse settings 1 08", 8},
        {nullptr, 5}, // the read fails
    };
    for (const Case& c : cases) {
        Start();
        atSleep.clear();
        sleeps.clear();
        if (c.before) {
            ASSERT_TRUE(sim->Command(c.before));
        } else {
            atSleep[6] = L"fail mouse 3 31"; // sleeps: 100, 40, 600, 80, 40, 40, then 40 before the request
        }
        // Reset to 0 so that the checked value can only come from this discovery.
        g_nDebounce = 0;
        EXPECT_EQ(Discover(), 1);
        EXPECT_EQ(g_nDebounce, c.expected);
    }
}

TEST_F(MouseDiscovery, SensorCheckFollowsTheAutoSwitchOption) {
    struct Case {
        int autoSwitch;
        bool described; // a sensor section describes 0x3360
        int result;
        const wchar_t* box;
        const wchar_t* caption;
        UINT icon;
        uint32_t currentSensor;
    };
    // With auto-switch off, a sensor mismatch rejects the mouse with -1. With it on, a described
    // sensor becomes the current one and uses Sensors[1]. An undescribed sensor gives an
    // information box, returns 0 and keeps 0x3050.
    const Case cases[] = {
        {0, true, -1, L"Sensor unmatch: dev=0x3360, cfg=0x3050", L"Warning", MB_ICONWARNING, 0x3050},
        {1, true, 1, nullptr, nullptr, 0, 0x3360},
        {1, false, 0, L"Sensor 3360 is not supported", L"Info", MB_ICONINFORMATION, 0x3050},
    };
    for (const Case& c : cases) {
        Start(L"[mouse]\nSensor=0x3360\n");
        // Reconfiguring resets the sensor table, since an earlier case may have written
        // Sensors[1].
        devtest::ConfigureDevices();
        boxes.messages.clear();
        log.lines().clear();
        gVar.ms.AutoSw = c.autoSwitch;
        if (c.described) {
            gVar.ms.Sensors[1].Sensor = 0x3360;
            gVar.ms.Sensors[1].DM = 8;
            gVar.ms.Sensors[1].nModeNum = 3;
        }
        EXPECT_EQ(Discover(), c.result);
        EXPECT_TRUE(Logged(L"nMsSensor=0x3360, bAutoSwitch=" + std::to_wstring(c.autoSwitch)));
        EXPECT_EQ(gVar.ms.CurSensor, c.currentSensor);
        if (c.box) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0].text, c.box);
            EXPECT_EQ(boxes.messages[0].caption, c.caption);
            // Only the icon bits of the box type are compared.
            EXPECT_EQ(boxes.messages[0].type & MB_ICONMASK, c.icon);
            EXPECT_EQ(drv->GetMainHandle(), nullptr);
        } else {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_EQ(pSensorCfg, &gVar.ms.Sensors[1]);
            EXPECT_EQ(g_nCurDpiLevel[0], 1);
        }
        if (c.result == -1) {
            EXPECT_TRUE(Logged(c.box));
        }
        ExpectEveryHandleClosedOnce();
    }
}

TEST_F(MouseDiscovery, UnknownSensorCodeKeepsTheMouseAndItsLevels) {
    Start(L"[mouse]\nSensorCode=63\n");
    EXPECT_EQ(Discover(), 1);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"     Senr error    ");
    EXPECT_EQ(boxes.messages[0].caption, L"Warning");
    EXPECT_NE(drv->GetMainHandle(), nullptr);
    // With the unknown sensor code, the test expects the first level to stay at -1.
    EXPECT_EQ(g_nCurDpiLevel[0], -1);
    EXPECT_EQ(gVar.ms.CurSensor, 0x3050u);
    // Nothing after the sensor check: no general data of modes 2 and 3.
    EXPECT_EQ(sim->TraceCount("mouse cmd set ok 05 21 00 00 00 00"), 0u);
}

TEST_F(MouseDiscovery, OneModeSensorReadsOnlyModeOne) {
    // With this configuration, which the test name calls a one-mode sensor, only mode 1's general
    // data is requested.
    devtest::ConfigureDevices(8, 1);
    Start();
    EXPECT_EQ(Discover(), 1);
    EXPECT_EQ(sim->TraceCount("mouse cmd set ok 05 11 00 00 00 00"), 1u);
    EXPECT_EQ(sim->TraceCount("mouse cmd set ok 05 21 00 00 00 00"), 0u);
    EXPECT_EQ(sim->TraceCount("mouse cmd set ok 05 31 00 00 00 00"), 0u);
    EXPECT_EQ(g_nCurDpiLevel[0], 1);
    EXPECT_EQ(g_nCurDpiLevel[1], -1);
    EXPECT_EQ(g_nCurDpiLevel[2], -1);
}

TEST_F(MouseDiscovery, LiftOffLevelsAreTakenOnlyWithTheirOption) {
    for (int showLod : {0, 1}) {
        Start();
        // With ShowLOD on, the poked general data must give lift-off level 3 and a log line. With
        // it off, the level stays at the preset -1 and nothing is logged.
        ASSERT_TRUE(sim->Command(L"poke mouse general1 122 30 01"));
        log.lines().clear();
        g_nCurLODLevel[0] = -1;
        gVar.ms.ShowLOD = showLod;
        EXPECT_EQ(Discover(), 1);
        EXPECT_EQ(g_nCurLODLevel[0], showLod ? 3 : -1);
        bool logged = false;
        for (const std::wstring& line : devtest::LogLines())
            logged |= line.rfind(L"g_nCurLODLevel = ", 0) == 0;
        EXPECT_EQ(logged, showLod == 1);
    }
}

TEST_F(MouseDiscovery, MouseProductStringIsComparedWhenTheCheckIsOn) {
    Start(L"[mouse]\nProduct=Another Mouse\n");
    drv = std::make_unique<CDrvCedar>();
    drv->SetProductStringCheck(true);
    ASSERT_EQ(drv->Init(nullptr), 1);
    EXPECT_EQ(drv->FindDev(), 0);
    EXPECT_TRUE(Logged(L"Usb String=Another Mouse, Our Str=Tessel Mouse"));
    ExpectEveryHandleClosedOnce();
}

TEST_F(MouseDiscovery, BadRepliesAndUnplugsNeverHangAndCloseEveryHandleOnce) {
    // Every fault from the start, then an unplug at each sleep of a normal discovery.
    const wchar_t* faults[] = {L"garbage mouse 1000", L"short mouse 1000", L"fail mouse 1000 1460",
                               L"fail mouse 1000 1167"};
    for (const wchar_t* fault : faults) {
        Start();
        ASSERT_TRUE(sim->Command(fault));
        DWORD start = GetTickCount();
        int result = Discover();
        EXPECT_TRUE(result == 0 || result == -1) << fault;
        // The unsigned subtraction of tick counts still gives the elapsed time when the counter
        // wraps.
        EXPECT_LT(GetTickCount() - start, 5000u) << fault;
        ExpectEveryHandleClosedOnce();
    }
    // A normal discovery sleeps twelve times, so the unplug is tried at every one of those sleeps.
    for (size_t at = 0; at < 12; ++at) {
        Start();
        atSleep.clear();
        sleeps.clear();
        atSleep[at] = L"unplug mouse";
        int result = Discover();
        EXPECT_TRUE(result == 0 || result == 1) << at;
        // Whatever the result, nothing more can be read from a vanished mouse.
        uint8_t general[kCedarDataBlockBytes];
        // After the unplug, reading general data through the kept driver must return 0.
        EXPECT_EQ(drv->GetProfile(general, 1, kCedarDataBlockBytes), 0);
        ExpectEveryHandleClosedOnce();
    }
}

} // namespace
