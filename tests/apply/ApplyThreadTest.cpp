// The apply threads against the simulator: requests, the progress window, failures and shut-down, and
// the window thread never waiting on an apply.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "ApplyTestSupport.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "config/SensorTable.h"
#include "device/apply/ApplyThread.h"
#include "device/hid/MouseReported.h"
#include "device/session/ApplySnapshotTaking.h"
#include "device/mouse/DevCedar.h"
#include "device/pad/DevPad.h"
#include "device/mouse/DrvCedar.h"
#include "device/pad/DrvPad.h"

namespace {

using applytest::Bytes;

struct Ended {
    WPARAM outcome;
    LPARAM flags;
};

class ApplyThread : public applytest::SimApplyTest {
protected:
    void SetUp() override {
        SimApplyTest::SetUp();
        gVar.PadFw = 40;
        StartSim();
        rec = applytest::NewProfile();
        rec->msModes[0].reportRate = 0x1000;
        mouse = std::make_unique<CDevCedar>(1);
        ASSERT_TRUE(applytest::AttachDriver<CDrvCedar>(*mouse));
        ClearSleeps();
    }

    void TearDown() override {
        thread.Stop();
        SimApplyTest::TearDown();
    }

    void StartThread(CHidDev* model, DeviceKind kind) {
        startedKind = kind;
        ASSERT_TRUE(thread.Start(model, kind, notify.hwnd(), applytest::SnapshotsOf(rec.get())));
    }

    // A message-only window that keeps the wParam and lParam of what is posted to it.
    class NotifyWindow {
    public:
        NotifyWindow() {
            m_hwnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        }
        ~NotifyWindow() { DestroyWindow(m_hwnd); }
        HWND hwnd() const { return m_hwnd; }
        bool Wait(UINT message, DWORD timeoutMs, WPARAM* wParam, LPARAM* lParam) {
            DWORD start = GetTickCount();
            MSG msg;
            for (;;) {
                while (PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
                    if (msg.message != message) continue;
                    *wParam = msg.wParam;
                    *lParam = msg.lParam;
                    return true;
                }
                if (GetTickCount() - start >= timeoutMs) return false;
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            }
        }

    private:
        HWND m_hwnd;
    };

    // The next end of an apply, or false after `timeoutMs`.
    bool WaitEnded(Ended* ended, DWORD timeoutMs = 10000) {
        if (!notify.Wait(kApplyEndedMessage, timeoutMs, &ended->outcome, &ended->flags)) return false;
        EXPECT_EQ(ApplyEndedDevice(ended->flags), startedKind) << "the end names the thread's device";
        ended->flags = ApplyEndedFlags(ended->flags);
        return true;
    }

    // Until the thread has run every request (the ends it posts are read and dropped).
    bool WaitIdle(DWORD timeoutMs = 10000) {
        Ended ended{};
        for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
            if (thread.Idle()) return true;
            WaitEnded(&ended, 20);
        }
        return thread.Idle();
    }

    // The debounce value the simulated mouse holds, or -1.
    int SimulatedDebounce() {
        std::wstring status;
        if (!sim->Command(L"status", &status)) return -1;
        size_t at = status.find(L"debounce ");
        return at == std::wstring::npos ? -1 : _wtoi(status.c_str() + at + 9);
    }

    bool WaitBusy(bool busy, DWORD timeoutMs = 5000) {
        for (DWORD waited = 0; waited < timeoutMs; waited += 5) {
            if (thread.IsBusy() == busy) return true;
            Sleep(5);
        }
        return false;
    }

    size_t Count(const std::wstring& line) const {
        auto lines = devtest::LogLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    NotifyWindow notify;
    std::unique_ptr<ProfileRecord> rec;
    std::unique_ptr<CDevCedar> mouse;
    CApplyThread thread;
    DeviceKind startedKind = kNoDevice;
};

TEST_F(ApplyThread, TwoQuickRequestsRunTwoAppliesTheSecondWithItsFlags) {
    StartThread(mouse.get(), kMouseDevice);
    Command(L"delay mouse 30");
    thread.Request(kApplyKeys);
    // Once the thread has taken the first request, the second is an apply of its own (one not taken yet
    // would merge with it).
    ASSERT_TRUE(WaitBusy(true));
    thread.Request(kApplyGeneral | kApplyProgressWindow); // the window bit is not taken without a window
    Ended first{}, second{};
    ASSERT_TRUE(WaitEnded(&first));
    ASSERT_TRUE(WaitEnded(&second));
    EXPECT_EQ(first.outcome, kApplySucceeded);
    EXPECT_EQ(second.outcome, kApplySucceeded);
    EXPECT_EQ(second.flags, kApplyGeneral);
    EXPECT_EQ(Count(L"Apply Over"), 2u);
    EXPECT_EQ(Dump(L"mouse", L"general1")[2] & 0x0F, 4);
}

TEST_F(ApplyThread, TheWindowThreadNeverWaitsForAnApply) {
    StartThread(mouse.get(), kMouseDevice);
    Command(L"delay mouse 300"); // every exchange of the apply takes 300 ms: about a second in all
    DWORD start = GetTickCount();
    thread.Request(kApplyGeneral);
    EXPECT_LT(GetTickCount() - start, 150u);
    ASSERT_TRUE(WaitBusy(true));
    // While the apply runs, the window thread goes on handling its messages.
    const UINT ping = WM_APP + 1;
    WPARAM pinged = 0;
    LPARAM unused = 0;
    PostMessageW(notify.hwnd(), ping, 7, 0);
    start = GetTickCount();
    ASSERT_TRUE(notify.Wait(ping, 1000, &pinged, &unused));
    EXPECT_LT(GetTickCount() - start, 150u);
    EXPECT_TRUE(thread.IsBusy());
    Ended ended{};
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySucceeded);
}

// A device that vanishes at any point of an apply the user watches ends it with the failure message:
// before the thread takes the request (the window has closed the handles already), or while it writes.
TEST_F(ApplyThread, DeviceVanishingDuringAnApplyEndsWithTheFailureMessage) {
    struct Case {
        const char* when;
        DWORD sleepMs; // the unplug comes at the first sleep of this length; 0: before the request
    } cases[] = {
        {"before the thread takes the request", 0},
        {"just before the general data is read", 100},
        {"after the first macro or matrix write", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        thread.Stop();
        Command(L"plug mouse");
        mouse = std::make_unique<CDevCedar>(1);
        ASSERT_TRUE(applytest::AttachDriver<CDrvCedar>(*mouse));
        boxes.messages.clear();
        ClearSleeps();
        StartThread(mouse.get(), kMouseDevice);
        if (c.sleepMs == 0) {
            Command(L"unplug mouse");
            mouse->m_pDrv->ClearHandle(); // what the main window does on the removal notice
        } else {
            AtSleep(c.sleepMs, 1, L"unplug mouse");
        }
        DWORD start = GetTickCount();
        ASSERT_TRUE(thread.RequestWithProgress());
        Ended ended{};
        ASSERT_TRUE(WaitEnded(&ended, 5000));
        EXPECT_LT(GetTickCount() - start, 5000u);
        EXPECT_EQ(ended.outcome, kApplyFailed);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, L"   Update settings failed!      ");
        EXPECT_EQ(boxes.messages[0].caption, L"Error");
        EXPECT_EQ(boxes.messages[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_FALSE(thread.IsBusy());
    }
}

TEST_F(ApplyThread, AnAbsentDeviceIsSkippedUnlessGoWithNoDev) {
    StartThread(mouse.get(), kMouseDevice);
    mouse->m_pDrv->ClearHandle();
    thread.Request(kApplyGeneral);
    Ended ended{};
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySkippedNoDevice);
    EXPECT_FALSE(Logged(L"Apply_M_STD_Cedar_1"));
    EXPECT_TRUE(boxes.messages.empty());

    gVar.GoWithNoDev = 1;
    thread.Request(kApplyGeneral);
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySucceeded);
    EXPECT_TRUE(Logged(L"Apply_M_STD_Cedar_1"));
    EXPECT_TRUE(Logged(L"Start Apply: hDevice=0x0, nFlag=0x2, hWnd=0x0, bGoNoDev=1"));
}

TEST_F(ApplyThread, ProgressWindowGetsThePositionsAndIsClosedTwice) {
    HWND progress =
        CreateWindowExW(0, L"STATIC", kProgressWindowTitle, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(progress);
    StartThread(mouse.get(), kMouseDevice);
    ASSERT_TRUE(thread.RequestWithProgress());
    std::vector<WPARAM> positions;
    int closes = 0;
    LPARAM endedFlags = 0;
    bool ended = false;
    DWORD start = GetTickCount();
    MSG msg;
    while (!ended && GetTickCount() - start < 10000) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == progress && msg.message == kProgressMessage) positions.push_back(msg.wParam);
            if (msg.hwnd == progress && msg.message == WM_CLOSE) ++closes;
            if (msg.hwnd == notify.hwnd() && msg.message == kApplyEndedMessage) {
                ended = true;
                endedFlags = ApplyEndedFlags(msg.lParam);
            }
        }
        Sleep(5);
    }
    DestroyWindow(progress);
    ASSERT_TRUE(ended);
    EXPECT_EQ(endedFlags, 0x802F);
    // One mode of three steps of 30, then 100.
    EXPECT_EQ(positions, (std::vector<WPARAM>{30, 60, 90, 100}));
    EXPECT_EQ(closes, 2);
}

TEST_F(ApplyThread, AProgressWindowThatNeverComesIsLookedForTwentyTimes) {
    StartThread(mouse.get(), kMouseDevice);
    ASSERT_TRUE(thread.RequestWithProgress());
    Ended ended{};
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySucceeded);
    std::vector<DWORD> sleeps = Sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 50u), 20);
    EXPECT_TRUE(Logged(L"hWnd=0"));
}

TEST_F(ApplyThread, APadRequestWithWindowIsDroppedWhileThePadIsBusy) {
    CDevPad pad(40);
    ASSERT_TRUE(applytest::AttachDriver<CDrvPad>(pad));
    StartThread(&pad, kPadDevice);
    Command(L"delay pad 300");
    ASSERT_TRUE(thread.RequestWithProgress());
    ASSERT_TRUE(WaitBusy(true));
    EXPECT_FALSE(thread.RequestWithProgress());
    Ended ended{};
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.flags, 0x8007);
    EXPECT_FALSE(WaitEnded(&ended, 500));
    thread.Stop();
}

TEST_F(ApplyThread, StopWaitsForTheRunningApplyAndRunsNoPendingRequest) {
    StartThread(mouse.get(), kMouseDevice);
    Command(L"delay mouse 100");
    thread.Request(kApplyGeneral);
    thread.Request(kApplyGeneral);
    thread.Request(kApplyGeneral);
    ASSERT_TRUE(WaitBusy(true));
    thread.Stop();
    EXPECT_FALSE(thread.IsBusy());
    EXPECT_EQ(Count(L"Apply Over"), 1u);
    EXPECT_TRUE(Logged(L"thread exit"));
    Bytes general = Dump(L"mouse", L"general1");
    EXPECT_EQ(general[2] & 0x0F, 4); // the apply that ran wrote its data completely
    EXPECT_TRUE(boxes.messages.empty());
    thread.Stop();                 // a second stop does nothing
    thread.Request(kApplyGeneral); // nor does a request after the stop
}

// The window goes on editing the profile, asks again and even deletes the profile while an apply runs:
// the device first gets what the profile was when the apply was asked for, then the newer request.
TEST_F(ApplyThread, AnApplyWritesTheProfileAsItWasWhenAskedForWhateverTheWindowDoesMeanwhile) {
    auto first = std::make_unique<ProfileRecord>(*rec);
    ProfileRecord* current = first.get(); // the window's current profile
    startedKind = kMouseDevice;
    ASSERT_TRUE(thread.Start(mouse.get(), kMouseDevice, notify.hwnd(),
                             [&](DWORD) { return TakeApplySnapshot(current); }));
    first->msModes[0].reportRate = 0x125;
    Command(L"delay mouse 40");
    thread.Request(kApplyGeneral);
    ASSERT_TRUE(WaitBusy(true));
    first->msModes[0].reportRate = 0x500; // an edit while the apply runs, and its request
    thread.Request(kApplyGeneral);
    auto second = std::make_unique<ProfileRecord>(*first);
    second->msModes[0].reportRate = 0x1000;
    current = second.get(); // the profile is deleted: its memory is gone
    memset(first.get(), 0xCD, sizeof(ProfileRecord));
    first.reset();

    Ended ended{};
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySucceeded);
    const Bytes afterFirst = Dump(L"mouse", L"general1");
    ASSERT_TRUE(WaitEnded(&ended));
    EXPECT_EQ(ended.outcome, kApplySucceeded);
    const Bytes afterSecond = Dump(L"mouse", L"general1");
    EXPECT_FALSE(WaitEnded(&ended, 300)) << "two requests, two applies";

    // What an apply of the profile as it was at each request leaves in the device.
    thread.Stop();
    Command(L"delay mouse 0");
    for (auto [rate, written] : {std::pair{0x125u, afterFirst}, std::pair{0x500u, afterSecond}}) {
        ProfileRecord reference = *second;
        reference.msModes[0].reportRate = rate;
        ASSERT_EQ(applytest::ApplyNow(*mouse, &reference, nullptr, kProgressMessage, kApplyGeneral), 1);
        EXPECT_EQ(Dump(L"mouse", L"general1"), written) << std::hex << rate;
    }
}

// Quick edits of different kinds, each asking for its own part, all reach the mouse: requests the thread
// has not taken yet merge (their parts add up, the newest values win).
TEST_F(ApplyThread, QuickEditsOfDifferentPartsAllReachTheMouse) {
    using Edit = std::function<void(ProfileRecord&)>;
    const auto dpi = [](uint32_t value) -> Edit {
        return [value](ProfileRecord& p) { p.msModes[0].dpi[0].x = p.msModes[0].dpi[0].y = value; };
    };
    const auto debounce = [](int value) -> Edit { return [value](ProfileRecord&) { g_nDebounce = value; }; };
    const auto rate = [](uint32_t value) -> Edit { return [value](ProfileRecord& p) { p.msModes[0].reportRate = value; }; };
    const Edit lighting = [](ProfileRecord& p) {
        MouseMode& mode = p.msModes[0];
        mode.effects[std::clamp(mode.curEffect, 0, kMouseEffectCount - 1)].colours[0] ^= 0x00FF00;
    };
    const Edit keys = [](ProfileRecord& p) { p.msModes[0].keySets[0][3] = applytest::MouseButtonKey(1, 4); };
    struct Step {
        Edit edit;
        DWORD flags;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const int dpiA = SensorDpiAt(0x3050, 3), dpiB = SensorDpiAt(0x3050, 9);
    const Case cases[] = {
        {"DPI, debounce, DPI",
         {{dpi(dpiA), kApplyGeneral}, {debounce(3), kApplyDebounce}, {dpi(dpiB), kApplyGeneral}}},
        {"rate, lighting", {{rate(0x250), kApplyGeneral}, {lighting, kApplyGeneral}}},
        {"keys, debounce", {{keys, kApplyKeys}, {debounce(7), kApplyDebounce}}},
    };
    const DWORD everything = kApplyKeys | kApplyGeneral | kApplyDebounce;
    // The mouse starts as the profile says, so each case shows only what its own edits did.
    ASSERT_EQ(applytest::ApplyNow(*mouse, rec.get(), nullptr, kProgressMessage, everything), 1);
    StartThread(mouse.get(), kMouseDevice);
    Command(L"delay mouse 10");
    for (const Case& c : cases) {
        for (DWORD gapMs : {0u, 20u, 50u}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(gapMs) + " ms apart");
            for (const Step& step : c.steps) {
                step.edit(*rec);
                thread.Request(step.flags);
                Sleep(gapMs);
            }
            ASSERT_TRUE(WaitIdle());
            const Bytes general = Dump(L"mouse", L"general1"), matrix = Dump(L"mouse", L"matrix1");
            const int debounceWritten = SimulatedDebounce();
            // A full apply of the final profile changes nothing more.
            ASSERT_EQ(applytest::ApplyNow(*mouse, rec.get(), nullptr, kProgressMessage, everything), 1);
            EXPECT_EQ(Dump(L"mouse", L"general1"), general);
            EXPECT_EQ(Dump(L"mouse", L"matrix1"), matrix);
            EXPECT_EQ(debounceWritten, g_nDebounce);
        }
    }
}

// A device event can arrive while the window still starts, before the device's thread runs: its job waits
// for the thread instead of being dropped (a plugged-in mouse would otherwise never be found again).
TEST(ApplyThreadJobs, AJobQueuedBeforeTheThreadStartsRunsOnceItDoes) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto rec = applytest::NewProfile();
    std::atomic<int> ran{0};
    int done = -1;
    CApplyThread thread;
    ASSERT_TRUE(thread.RunJob(DeviceJob{[&] { return ++ran + 6; }, [&](int result) { done = result; }}));
    EXPECT_FALSE(thread.Idle());
    ASSERT_TRUE(thread.Start(nullptr, kMouseDevice, window, applytest::SnapshotsOf(rec.get())));
    const DWORD start = GetTickCount();
    MSG msg;
    while (done < 0 && GetTickCount() - start < 5000) {
        while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE))
            if (msg.message == kDeviceJobDoneMessage) FinishDeviceJob(msg.lParam);
        Sleep(5);
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(done, 7);
    thread.Stop();
    DestroyWindow(window);
}

// Closing the program while a plugged device is still searched for: the search's pauses end at once and
// the job gives up, instead of holding the shut-down for its remaining tries.
TEST(ApplyThreadJobs, StoppingTheThreadEndsARunningJobsPause) {
    auto rec = applytest::NewProfile();
    std::atomic<bool> pausing{false};
    std::atomic<int> pauseAnswer{-1};
    CApplyThread thread;
    ASSERT_TRUE(thread.Start(nullptr, kMouseDevice, nullptr, applytest::SnapshotsOf(rec.get())));
    ASSERT_TRUE(thread.RunJob(DeviceJob{[&] {
                                            pausing = true;
                                            pauseAnswer = DeviceJobPause(60000) ? 1 : 0;
                                            return 0;
                                        },
                                        nullptr}));
    while (!pausing) Sleep(5);
    thread.Stop();
    EXPECT_EQ(pauseAnswer, 0) << "the pause ran out instead of ending with the stop";
    EXPECT_TRUE(DeviceJobPause(1)) << "outside a device thread a pause just sleeps";
}

} // namespace
