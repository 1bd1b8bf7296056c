/*
 * Drives CDeviceEvents through a recording host and fake HID drivers, so plug and unplug notices,
 * behaviour reports, mode and key-set switches and the end-of-session query can each be checked by
 * what they change. Each test starts from cleared globals with fixed vendor and product ids, a
 * sensor configuration whose DM is 5, and a profile in which level i of every mode holds 100·(i+1)
 * and 50·(i+1). The fake drivers give a non-null main handle exactly while their `present` flag is
 * set. The host either runs device-thread work at once or queues it until RunQueuedJobs, which
 * lets a burst of notices pile up as behind a busy thread.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/apply/DeviceBehavior.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "device/hid/MouseReported.h"
#include "records/ProfileRecord.h"
#include "support/TestSupport.h"
#include "text/UiText.h"
#include "ui/windows/DeviceEvents.h"

namespace {

// A driver whose device is found after a number of tries and whose handle can be checked.
class FakeDriver : public CHidDrv {
public:
    // Counts every search; calls before the count reaches foundOnTry fail, and the call that
    // reaches it opens the device. With the default 1 the first search succeeds; with 2 the second
    // does.
    int FindDev() override {
        ++findCalls;
        if (findCalls < foundOnTry) return 0;
        present = true;
        return 1;
    }
    // The handle is non-null only while `present` is set, so anything that asks for the main
    // handle sees the device open or closed by that flag alone.
    HANDLE GetMainHandle() override { return present ? reinterpret_cast<HANDLE>(1) : nullptr; }
    // Removal handling clears the handle; tests read `present` afterwards to see whether a device
    // was released.
    void ClearHandle() override { present = false; }
    // Records every mode index written to the device, so tests can tell a mode that was only set
    // in the profile from one sent to the hardware.
    int SetMode(int index) override {
        modesWritten.push_back(index);
        return 1;
    }
    int foundOnTry = 1;  // a large number: never found
    int findCalls = 0;
    bool present = false;
    std::vector<int> modesWritten;
};

// Installs a new fake as the device's driver and returns it, so a test steers and inspects the
// same object the device code calls.
FakeDriver* AttachFakeDriver(CHidDev& model) {
    auto* driver = new FakeDriver;
    model.m_pDrv = driver;
    return driver;
}

// Answers the events code from plain fields and records every UI call it receives as a counter,
// value or list entry, so each test checks the effects by reading those fields.
class RecordingHost : public DeviceEventHost {
public:
    CHidDev* Mouse() override { return mouse; }
    CHidDev* Keyboard() override { return keyboard; }
    CHidDev* Pad() override { return pad; }
    CHidDev* MonitorKeyboard() override { return nullptr; }
    CKbMonitor* KbMonitor() override { return nullptr; }
    // The device's work runs at once here, so each step can be checked right after the event; with
    // `queueJobs` it waits, as it does behind a busy device thread, until RunQueuedJobs.
    void RunOnDeviceThread(CHidDev*, std::function<int()> work, std::function<void(int)> done) override {
        if (queueJobs) {
            queued.emplace_back(std::move(work), std::move(done));
            return;
        }
        int result = work();
        if (done) done(result);
    }
    // Runs the jobs in the order they were queued, each followed by its completion callback with
    // the job's result, then empties the queue.
    void RunQueuedJobs() {
        for (auto& [work, done] : queued) {
            int result = work();
            if (done) done(result);
        }
        queued.clear();
    }
    ProfileRecord* CurrentProfile() override { return profile; }
    // Joins the three parts with '|' so one string comparison checks title, value and second value
    // together; an empty second value leaves a trailing '|'.
    void ShowNotice(const std::wstring& title, const std::wstring& value, const std::wstring& second) override {
        notices.push_back(title + L"|" + value + L"|" + second);
    }
    void SelectDpiLevel(int index) override { selectedLevel = index; }
    bool HasReportRatePage() override { return hasRatePage; }
    void ShowReportRate() override { ++rateShown; }
    void RefreshModeDisplay() override { ++modeRefreshes; }
    void ReloadSensorPages() override { ++sensorReloads; }
    void ShowDeviceStatus(bool present) override { status.push_back(present); }
    void ShowKeySet(int keySet) override { shownKeySet = keySet; }
    void PostClose() override { ++closes; }
    void HideWindow() override { ++hides; }
    // Its return is the window's default answer to the end-of-session query, which
    // OnQueryEndSession's result follows.
    LRESULT DefaultQueryEndSession() override { return allowEndSession; }
    void ExitCommand() override { ++exits; }

    CHidDev* mouse = nullptr;
    CHidDev* keyboard = nullptr;
    CHidDev* pad = nullptr;
    ProfileRecord* profile = nullptr;
    std::vector<std::wstring> notices;
    int selectedLevel = -1;
    bool hasRatePage = true;
    int rateShown = 0, modeRefreshes = 0, sensorReloads = 0, closes = 0, hides = 0, exits = 0;
    std::vector<bool> status;
    int shownKeySet = -1;
    LRESULT allowEndSession = TRUE;
    // Off by default: device-thread work runs synchronously inside RunOnDeviceThread.
    bool queueJobs = false;
    std::vector<std::pair<std::function<int()>, std::function<void(int)>>> queued;
};

// Builds a behaviour report word: mode in bits 0–7, level byte in bits 8–15 and the report rate
// code from bit 24; bits 16–23 stay zero. For example Pack(3, 0x01, 3) gives 0x03000103.
WPARAM Pack(int mode, int level, int rateCode) {
    return static_cast<WPARAM>(mode | (level << 8) | (rateCode << 24));
}

class DeviceEventsTest : public ::testing::Test {
protected:
    // The mouse and keyboard share a vendor id and differ by product id, while the pad has its own
    // vendor, so path matching has to compare both ids.
    void SetUp() override {
        ClearGlobalVars();
        gVar.ms.VID = 0x1234;
        gVar.ms.PID = 0x0042;
        gVar.kb.VID = 0x1234;
        gVar.kb.PID = 0x0100;
        gVar.pad.VID = 0x4321;
        gVar.pad.PID = 0x0200;
        gVar.ms.Pop = 1;
        gVar.ms.CurSensor = 0x3360;
        sensor = SensorCfg{};
        sensor.Sensor = 0x3360;
        sensor.DM = 5;
        // pSensorCfg is a global: its earlier value is kept here and restored in TearDown, which
        // also undoes tests that set it to null.
        savedSensorCfg = pSensorCfg;
        pSensorCfg = &sensor;
        profile = std::make_unique<ProfileRecord>();
        // Level index 1 thus holds 200/100 and index 4 holds 500/250, the values the notice checks
        // expect.
        for (int m = 0; m < kMouseModeCount; ++m)
            for (int i = 0; i < kMouseDpiLevels; ++i) profile->msModes[m].dpi[i] = DpiLevel{100u * (i + 1), 50u * (i + 1), 0, 0};
        mouseDriver = AttachFakeDriver(mouse);
        keyboardDriver = AttachFakeDriver(keyboard);
        padDriver = AttachFakeDriver(pad);
        host.mouse = &mouse;
        host.keyboard = &keyboard;
        host.pad = &pad;
        host.profile = profile.get();
        // -1 in the current mode and every current DPI level lets a test see whether an event
        // wrote them.
        g_nCurMode = -1;
        for (int& level : g_nCurDpiLevel) level = -1;
    }
    void TearDown() override { pSensorCfg = savedSensorCfg; }

    // For tests where a removal must find the other devices still open.
    void MakeAllPresent() { mouseDriver->present = keyboardDriver->present = padDriver->present = true; }

    SensorCfg sensor{};
    SensorCfg* savedSensorCfg = nullptr;
    std::unique_ptr<ProfileRecord> profile;
    CHidDev mouse{1}, keyboard{2}, pad{3};
    FakeDriver *mouseDriver = nullptr, *keyboardDriver = nullptr, *padDriver = nullptr;
    RecordingHost host;
    // Declared after `host`, so it is built once the host exists; members are initialised in
    // declaration order, and moving it above `host` would hand it an unconstructed object.
    CDeviceEvents events{host};
    // Collects the pause lengths requested during a test; tests compare its `sleeps` list with the
    // expected retry delays.
    testsupport::SleepRecorder sleeps;
};

// Matching ignores letter case and needs both vendor and product id; the mouse also answers to two
// further product ids, a HID path is not taken for the USB device, and a null path matches
// nothing.
TEST_F(DeviceEventsTest, DevicePathsMatchTheConfiguredIdsInAnyCase) {
    struct Case {
        const wchar_t* path;
        PluggedDevice expected;
    } cases[] = {
        {L"\\\\?\\usb#vid_1234&pid_0042#5&1a&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", PluggedDevice::Mouse},
        {L"\\\\?\\USB#VID_1234&PID_1007#x", PluggedDevice::Mouse},  // the alternative product ids
        {L"\\\\?\\USB#VID_1234&PID_0028#x", PluggedDevice::Mouse},
        {L"\\\\?\\USB#VID_1234&PID_0100#x", PluggedDevice::Keyboard},
        {L"\\\\?\\USB#VID_4321&PID_0200#x", PluggedDevice::Pad},
        {L"\\\\?\\USB#VID_4321&PID_0042#x", PluggedDevice::None},  // the mouse's product id, another vendor
        {L"\\\\?\\HID#VID_1234&PID_0042#x", PluggedDevice::None},  // not the USB device itself
        {nullptr, PluggedDevice::None},
    };
    // Each failing case prints its path, with a placeholder for the null one.
    for (const Case& c : cases)
        EXPECT_EQ(MatchDevicePath(c.path), c.expected) << (c.path ? std::wstring(c.path) : L"(null)").c_str();
}

TEST_F(DeviceEventsTest, MouseArrivalRetriesThenSyncsModeAndShowsStatus) {
    // The first search fails and the second succeeds, giving two searches and two 1000 ms pauses.
    mouseDriver->foundOnTry = 2;
    g_nCurMode = 3;
    events.OnArrival(L"USB#VID_1234&PID_1007#serial");
    EXPECT_EQ(mouseDriver->findCalls, 2);
    EXPECT_EQ(sleeps.sleeps, (std::vector<DWORD>{1000, 1000}));
    // Reported modes count from 1 while msCurMode counts from 0, so 3 becomes 2.
    EXPECT_EQ(profile->msCurMode, 2);
    EXPECT_EQ(host.status, std::vector<bool>{true});

    // A mouse that never answers: three tries, no status change.
    mouseDriver->findCalls = 0;
    // A count that is never reached makes every search fail; the arrival gives up after three.
    mouseDriver->foundOnTry = 100;
    host.status.clear();
    events.OnArrival(L"USB#VID_1234&PID_0042#serial");
    EXPECT_EQ(mouseDriver->findCalls, 3);
    EXPECT_TRUE(host.status.empty());
}

// Notices that pile up behind a busy device thread (quick unplugs and plugs): only the newest one of each
// device is acted on, the others pass over without a search or a pause.
TEST_F(DeviceEventsTest, AStormOfNoticesActsOnTheNewestOfEachDeviceOnly) {
    const wchar_t* mousePath = L"USB#VID_1234&PID_0042#m";
    const wchar_t* padPath = L"USB#VID_4321&PID_0200#p";
    // Holding every job in the queue lets 20 removal and arrival pairs of each device pile up
    // before any runs.
    host.queueJobs = true;
    for (int cycle = 0; cycle < 20; ++cycle)
        for (const wchar_t* path : {mousePath, padPath}) {
            events.OnRemoval(path);
            events.OnArrival(path);
        }
    host.RunQueuedJobs();
    // One search each, one 1000 ms pause for the mouse and one 100 ms pause for the pad; only the
    // mouse's arrival adds a status entry.
    EXPECT_EQ(mouseDriver->findCalls, 1);
    EXPECT_EQ(padDriver->findCalls, 1);
    EXPECT_EQ(sleeps.sleeps, (std::vector<DWORD>{1000, 100}));
    EXPECT_TRUE(mouseDriver->present && padDriver->present);
    EXPECT_EQ(host.status, std::vector<bool>{true});

    // A storm that ends with the mouse unplugged: only its release runs.
    for (int cycle = 0; cycle < 5; ++cycle) {
        events.OnArrival(mousePath);
        events.OnRemoval(mousePath);
    }
    host.RunQueuedJobs();
    // The queued arrivals are skipped: the search count stays at 1, the mouse is released and its
    // status goes to false.
    EXPECT_EQ(mouseDriver->findCalls, 1);
    EXPECT_FALSE(mouseDriver->present);
    EXPECT_EQ(host.status, (std::vector<bool>{true, false}));
}

// A pad search pauses 100 ms instead of the mouse's 1000 ms; an unknown vendor and product add no
// pause, so no search runs for it.
TEST_F(DeviceEventsTest, PadArrivalUsesShortSleepsAndUnknownPathsAreIgnored) {
    events.OnArrival(L"USB#VID_4321&PID_0200#p");
    EXPECT_EQ(sleeps.sleeps, std::vector<DWORD>{100});
    EXPECT_TRUE(padDriver->present);
    events.OnArrival(L"USB#VID_9999&PID_0001#p");
    EXPECT_EQ(sleeps.sleeps.size(), 1u);
}

// Each case sets the exit and tray options and which devices are open, removes one path and counts
// closes and hides; a close or hide happens only in the cases where no device is left open after
// the removal.
TEST_F(DeviceEventsTest, RemovalOfTheLastDeviceFollowsExitAndTrayOptions) {
    struct Case {
        int exitOnPlugOut, trayIcon;
        const wchar_t* removed;
        bool mouse, keyboard, pad;  // present before the removal
        int closes, hides;
        const char* why;
    } cases[] = {
        {1, 1, L"USB#VID_1234&PID_0042#m", true, false, false, 1, 0, "last device gone, exit wins over hiding"},
        {0, 1, L"USB#VID_1234&PID_0042#m", true, false, false, 0, 1, "last device gone, tray icon 1 hides"},
        {0, 2, L"USB#VID_1234&PID_0042#m", true, false, false, 0, 0, "tray icon 2: the window stays"},
        {1, 1, L"USB#VID_1234&PID_0100#k", true, true, true, 0, 0, "keyboard gone, mouse and pad stay"},
        {1, 0, L"USB#VID_7777&PID_0001#x", false, false, false, 1, 0, "unmatched path still checks for devices"},
        {1, 0, L"USB#VID_7777&PID_0001#x", true, false, false, 0, 0, "unmatched path, the mouse is still there"},
    };
    for (const Case& c : cases) {
        gVar.ExitOnPlugOut = c.exitOnPlugOut;
        gVar.TrayIcon = c.trayIcon;
        mouseDriver->present = c.mouse;
        keyboardDriver->present = c.keyboard;
        padDriver->present = c.pad;
        // Counters are reset per case but the status list is not, so after the loop it holds
        // entries from every case.
        host.closes = host.hides = 0;
        events.OnRemoval(c.removed);
        EXPECT_EQ(host.closes, c.closes) << c.why;
        EXPECT_EQ(host.hides, c.hides) << c.why;
    }
    EXPECT_TRUE(mouseDriver->present);  // an unmatched path clears no handle
    EXPECT_EQ(host.status.back(), false);
}

TEST_F(DeviceEventsTest, DeviceChangeReadsThePathOfInterfaceBroadcasts) {
    MakeAllPresent();
    gVar.ExitOnPlugOut = 1;
    // dbcc_name is declared as a short array, so the record is laid out in a larger buffer with
    // room for 100 extra wide characters, and dbcc_size covers the whole buffer.
    std::vector<BYTE> buffer(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + 100 * sizeof(wchar_t));
    auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    record->dbcc_size = static_cast<DWORD>(buffer.size());
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    wcscpy(record->dbcc_name, L"\\\\?\\USB#VID_1234&PID_0100#k");
    // A removal of the keyboard's interface path releases only the keyboard and returns TRUE; with
    // the mouse and pad still open, ExitOnPlugOut 1 closes nothing.
    EXPECT_EQ(events.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(record)), TRUE);
    EXPECT_FALSE(keyboardDriver->present);
    EXPECT_TRUE(mouseDriver->present);
    events.OnDeviceChange(DBT_DEVNODES_CHANGED, 0);  // other events are ignored
    EXPECT_EQ(host.closes, 0);
}

TEST_F(DeviceEventsTest, BehaviourReportPicksTheNthEnabledLevelAndShowsNotice) {
    mouseDriver->present = true;
    profile->msModes[1].dpi[0].off = 1;
    profile->msModes[1].dpi[2].off = 1;
    // Enabled levels of mode 2: indexes 1, 3, 4. The third enabled one is index 4.
    EXPECT_EQ(events.OnDeviceBehavior(Pack(2, 0x03, 0)), 1);
    EXPECT_EQ(host.selectedLevel, 4);
    EXPECT_EQ(g_nCurDpiLevel[1], 4);
    EXPECT_EQ(profile->msCurMode, 1);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0], L"DPI-5|500|");

    // Only three levels are enabled within the sensor's five: a fourth does nothing.
    host.notices.clear();
    events.OnDeviceBehavior(Pack(2, 0x04, 0));
    EXPECT_TRUE(host.notices.empty());
    // Low four bits zero: only logged.
    events.OnDeviceBehavior(Pack(1, 0x10, 0));
    EXPECT_TRUE(host.notices.empty());
    // Mode byte 1 was not applied either: msCurMode keeps index 1 from the first report.
    EXPECT_EQ(profile->msCurMode, 1);
}

// Calls InterpretBehavior directly with level 2 (index 1, holding 200/100) in each case, covering
// how title and values depend on ShowXY, the sensor id, PopByte1 and the mouse firmware number.
TEST_F(DeviceEventsTest, BehaviourNoticeTextsFollowTheOptions) {
    struct Case {
        int showXY;
        uint32_t sensorId;
        int popByte1, msFw, mode;
        const wchar_t* notice;
        int newMode;
        const char* why;
    } cases[] = {
        {1, 0x3360, 0, 0, 1, L"DPI-2|X - 200|Y - 100", 0, "X and Y for a sensor that has both"},
        {1, 0x3050, 0, 0, 1, L"DPI-2|200|", 0, "one value for other sensors"},
        {0, 0x3389, 0, 0, 3, L"DPI-2|200|", 2, "ShowXY off"},
        {0, 0x3360, 1, 0x10, 1, L"Mode A|200|", 0, "firmware 16: mode title"},
        {0, 0x3360, 1, 0x10, 2, L"Mode B|200|", 1, "firmware 16: second mode title"},
        {0, 0x3360, 1, 0x10, 3, L"DPI-2|200|", 2, "firmware 16, mode 3: DPI title"},
        {0, 0x3360, 1, 0x0F, 3, L"Profile 3|200|", 2, "older firmware: numbered title"},
        {0, 0x3360, 0, 0, 4, L"DPI-2|200|", -1, "mode byte 4: level noticed, mode stays"},
    };
    // Set here so the expected strings are fixed: slots 17 and 19 title modes 1 and 2 with
    // firmware 0x10, and slot 7 followed by the mode number titles modes with older firmware.
    UiText.tc_chiji.Slot(17) = L"Mode A";
    UiText.tc_chiji.Slot(19) = L"Mode B";
    UiText.tc_ms.Slot(7) = L"Profile";
    for (const Case& c : cases) {
        gVar.ms.ShowXY = c.showXY;
        gVar.ms.PopByte1 = c.popByte1;
        gVar.MsFw = c.msFw;
        // Reset each case so newMode is judged from the same start; mode bytes 1 to 3 give index 0
        // to 2 and byte 4 gives -1.
        profile->msCurMode = 0;
        const BehaviorChange change =
            InterpretBehavior(BehaviorReport{c.mode, 2, 0, 0}, *profile, sensor, c.sensorId);
        EXPECT_EQ(change.title + L"|" + change.value + L"|" + change.secondValue, c.notice) << c.why;
        EXPECT_EQ(change.newMode, c.newMode) << c.why;
    }
}

// Mode byte 3 and rate code 3 switch to mode index 2, refresh the mode display, store 0x500 as
// that mode's rate and show it, all without a SetMode write to the mouse.
TEST_F(DeviceEventsTest, BehaviourSwitchesModeAndReportRateWithoutWritingTheDevice) {
    mouseDriver->present = true;
    events.OnDeviceBehavior(Pack(3, 0x01, 3));
    EXPECT_EQ(profile->msCurMode, 2);
    EXPECT_EQ(host.modeRefreshes, 1);
    EXPECT_EQ(profile->msModes[2].reportRate, 0x500u);
    EXPECT_EQ(host.rateShown, 1);
    EXPECT_TRUE(mouseDriver->modesWritten.empty());

    // No rate page, or an unknown code: the rate stays.
    host.hasRatePage = false;
    events.OnDeviceBehavior(Pack(3, 0x01, 1));
    host.hasRatePage = true;
    events.OnDeviceBehavior(Pack(3, 0x01, 7));
    EXPECT_EQ(profile->msModes[2].reportRate, 0x500u);
    // Code 3 gave 0x500 above; these two show the other ends of the mapping.
    EXPECT_EQ(ReportRateOfCode(1), 0x125u);
    EXPECT_EQ(ReportRateOfCode(4), 0x1000u);
}

// Each guard alone stops the report: a closed mouse, then no profile with the mouse open, then no
// sensor configuration; none leaves a notice or a chosen level, and TearDown restores pSensorCfg.
TEST_F(DeviceEventsTest, BehaviourNeedsProfileSensorAndOpenMouse) {
    events.OnDeviceBehavior(Pack(1, 0x01, 0));  // mouse not open
    host.profile = nullptr;
    mouseDriver->present = true;
    events.OnDeviceBehavior(Pack(1, 0x01, 0));
    host.profile = profile.get();
    pSensorCfg = nullptr;
    events.OnDeviceBehavior(Pack(1, 0x01, 0));
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(host.selectedLevel, -1);
}

TEST_F(DeviceEventsTest, SwitchModeWritesOnlyWhenAskedAndKeySetSwitchGoesToSecondMode) {
    // Without the write flag the mode is only set in the profile; asking again for the current
    // mode writes nothing, even with the flag.
    events.SwitchMode(2, false);
    EXPECT_EQ(profile->msCurMode, 2);
    EXPECT_TRUE(mouseDriver->modesWritten.empty());
    events.SwitchMode(2, true);  // already current: nothing
    EXPECT_TRUE(mouseDriver->modesWritten.empty());

    // Key set 1 selects mode index 1, writes it to the mouse once, shows key set 1 and returns 1;
    // key set 3 shows nothing.
    EXPECT_EQ(events.OnKeySetSwitch(1), 1);
    EXPECT_EQ(profile->msCurMode, 1);
    EXPECT_EQ(mouseDriver->modesWritten, std::vector<int>{1});
    EXPECT_EQ(host.shownKeySet, 1);
    host.shownKeySet = -1;
    events.OnKeySetSwitch(3);
    EXPECT_EQ(host.shownKeySet, -1);
}

TEST_F(DeviceEventsTest, SyncModeFollowsTheReportedModeOnly) {
    // Reported values outside 1 to 3 leave msCurMode at 0; 2 then selects index 1, and syncing
    // writes nothing to the mouse.
    for (int reported : {-1, 0, 4, 255}) {
        g_nCurMode = reported;
        events.SyncMode();
        EXPECT_EQ(profile->msCurMode, 0) << reported;
    }
    g_nCurMode = 2;
    events.SyncMode();
    EXPECT_EQ(profile->msCurMode, 1);
    EXPECT_TRUE(mouseDriver->modesWritten.empty());
}

TEST_F(DeviceEventsTest, QueryEndSessionExitsOnlyWithApplyNow) {
    // The result is the host's default answer; the exit command runs only when ApplyNow is set and
    // the default lets the session end.
    EXPECT_EQ(events.OnQueryEndSession(), 1);
    EXPECT_EQ(host.exits, 0);
    gVar.ApplyNow = 1;
    EXPECT_EQ(events.OnQueryEndSession(), 1);
    EXPECT_EQ(host.exits, 1);
    host.allowEndSession = FALSE;
    EXPECT_EQ(events.OnQueryEndSession(), 0);
    EXPECT_EQ(host.exits, 1);
}

}  // namespace
