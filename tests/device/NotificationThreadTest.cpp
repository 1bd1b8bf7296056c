// The mouse notification thread: button reports become kMsgDeviceBehavior, whatever the notification handle
// does meanwhile (opened late, unplugged, closed by discovery), and stopping joins the thread.

#include <gtest/gtest.h>

#include <memory>

#include "SimSession.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/mouse/DrvCedar.h"
#include "device/mouse/MouseNotifyThread.h"

namespace {

TEST(BehaviorPacking, ReportBytesOneTwoFourFiveFromTheLowEnd) {
    const BYTE report[8] = {0x07, 0x02, 0x13, 0x5A, 0x00, 0x04, 0x00, 0x00};
    EXPECT_EQ(PackBehaviorReport(report), 0x04001302u);
    const BYTE high[8] = {0x07, 0xFF, 0xFE, 0x00, 0xFD, 0xFC, 0, 0};
    EXPECT_EQ(PackBehaviorReport(high), 0xFCFDFEFFu); // byte 3 never shows
}

class NotificationThread : public ::testing::Test {
protected:
    void SetUp() override {
        devtest::ConfigureDevices();
        DebugLevel = 1;
    }
    void TearDown() override {
        drv.reset();
        DebugLevel = 0;
    }
    void Start(const std::wstring& extraIni = L"") {
        sim = std::make_unique<devtest::SimSession>(extraIni);
        drv = std::make_unique<CDrvCedar>();
        ASSERT_EQ(drv->Init(window.hwnd()), 1);
        ASSERT_NE(drv->m_hThread, nullptr);
    }
    bool Press(WPARAM* wParam, DWORD timeoutMs = 3000) {
        EXPECT_TRUE(sim->Command(L"press mouse dpi"));
        return window.Wait(kMsgDeviceBehavior, timeoutMs, wParam);
    }
    // The reader picks the handle up within a pass; input that arrives before is lost, as on a device.
    void WaitForReader() { Sleep(300); }

    testsupport::SleepRecorder sleeps;
    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
    devtest::MessageWindow window;
    std::unique_ptr<devtest::SimSession> sim;
    std::unique_ptr<CDrvCedar> drv;
};

TEST_F(NotificationThread, DpiButtonReachesTheWindowAsPackedReport) {
    Start();
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    WPARAM wParam = 0;
    ASSERT_TRUE(Press(&wParam));
    // Mode 1, DPI position 3 of 6 enabled levels (0x63), event 1 (not passed on), 0, rate code 3.
    EXPECT_EQ(wParam, 0x03006301u);
    EXPECT_TRUE(devtest::Logged(L"ServiceThread Start"));
}

TEST_F(NotificationThread, MousePluggedInLaterIsReadOnceDiscoveryOpensIt) {
    Start(L"[mouse]\nPlugged=0\n");
    EXPECT_EQ(drv->FindDev(), 0);
    WaitForReader(); // idles without a handle
    ASSERT_TRUE(sim->Command(L"plug mouse"));
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    WPARAM wParam = 0;
    ASSERT_TRUE(Press(&wParam));
    EXPECT_EQ(wParam & 0xFF, 1u);
}

TEST_F(NotificationThread, ForeignAndShortReportsAreNotPassedOn) {
    Start();
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    ASSERT_TRUE(sim->Command(L"input mouse 09 01 02 03 04 05 06 07"));
    ASSERT_TRUE(sim->Command(L"short mouse 1"));
    ASSERT_TRUE(sim->Command(L"press mouse dpi"));
    EXPECT_FALSE(window.Wait(kMsgDeviceBehavior, 500, nullptr));
    // The thread carries on with the next good report.
    WPARAM wParam = 0;
    EXPECT_TRUE(Press(&wParam));
}

TEST_F(NotificationThread, UnplugAndRediscoveryWhileReadingCloseEachHandleOnce) {
    Start();
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    ASSERT_TRUE(sim->Command(L"unplug mouse"));
    WaitForReader(); // the pending read ends with an error; the thread keeps trying
    drv->ClearHandle();
    ASSERT_TRUE(sim->Command(L"plug mouse"));
    // Discovery closes and reopens the handle the thread is reading.
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader();
    WPARAM wParam = 0;
    EXPECT_TRUE(Press(&wParam));
    drv.reset();
    EXPECT_TRUE(sim->WaitForTraceCount("mouse notify close ok", sim->TraceCount("mouse notify open ok")));
    EXPECT_TRUE(sim->WaitForTraceCount("mouse cmd close ok", sim->TraceCount("mouse cmd open ok")));
}

TEST_F(NotificationThread, StopEndsTheThreadBeforeItReturns) {
    Start();
    ASSERT_EQ(drv->FindDev(), 1);
    WaitForReader(); // a read is pending
    HANDLE thread = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), drv->m_hThread, GetCurrentProcess(), &thread, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    EXPECT_EQ(drv->Stop(), 1);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(drv->m_hThread, nullptr);
    EXPECT_EQ(drv->m_hStopEvent, nullptr);
    EXPECT_TRUE(devtest::Logged(L"Thread exit!\n"));
    // The device stays usable without the thread.
    EXPECT_NE(drv->GetCurMode(), 255);
    EXPECT_EQ(drv->Stop(), 1);
}

TEST_F(NotificationThread, NoLibraryNoThread) {
    HidLibrary empty{};
    SetHidLibraryOverride(&empty);
    CDrvCedar driver;
    EXPECT_EQ(driver.Init(window.hwnd()), 0);
    EXPECT_EQ(driver.m_hThread, nullptr);
    EXPECT_EQ(driver.FindDev(), 0);
    EXPECT_TRUE(devtest::Logged(L"load dll failed."));
    SetHidLibraryOverride(nullptr);
}

} // namespace
