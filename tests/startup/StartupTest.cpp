// Runs the real program in a temporary program folder and watches its log and folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "startup/ProgramRun.h"
#include "support/TestSupport.h"
#include "ui/windows/TesselDlg.h"

namespace startuptest {
namespace {

TEST(Startup, RunsItsStepsInOrderAndEndsWithDriverExit) {
    ProgramRun run(UniqueTitle(L"TesselStartup"));
    HWND window = run.StartAndWaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(testsupport::FileExists(run.UserData()));  // created before the window
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitExit());

    std::string log = run.Log();
    size_t rule = log.find(std::string(50, '-'));
    size_t launch = log.find("Launch ");
    size_t exitLine = log.find("Driver exit");
    ASSERT_NE(rule, std::string::npos);
    ASSERT_NE(launch, std::string::npos);
    EXPECT_LT(rule, launch);
    EXPECT_NE(log.find(", Ver=9.9, Title=TesselStartup"), std::string::npos);
    ASSERT_NE(exitLine, std::string::npos);
    EXPECT_LT(launch, exitLine);
    EXPECT_EQ(log.find("ALREADY_EXISTS"), std::string::npos);
}

TEST(Startup, SecondCopyBringsTheFirstForwardAndEnds) {
    std::wstring title = UniqueTitle(L"TesselSingle");
    ProgramRun first(title);
    ASSERT_TRUE(first.Start());
    HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_HIDE);

    ProgramRun second(title);
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.WaitExit());
    std::string log = second.Log();
    size_t at = log.find("ALREADY_EXISTS, hWnd=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.compare(at + 21, 2, "0\n"), 0);  // a real window handle, not 0
    EXPECT_EQ(log.find("Driver exit", at) != std::string::npos, true);

    for (int i = 0; i < 100 && !IsWindowVisible(window); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowVisible(window));  // the running copy came back from hiding
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.WaitExit());
}

// A second copy that finds the first one before its window exists waits for that window and then asks it to
// show itself. The test holds the single-instance mutex itself and makes the first copy's window late.
TEST(Startup, ASecondCopyWaitsForTheFirstCopysWindow) {
    const std::wstring title = UniqueTitle(L"TesselLate");
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Tessel-Single-Instance");
    ASSERT_NE(mutex, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "another copy is running";
    ProgramRun second(title);
    ASSERT_TRUE(second.Start());
    ASSERT_NE(second.WaitForLog("Launch "), std::string::npos) << second.Log();
    Sleep(1000); // the second copy has met the mutex by now

    HWND first = CreateWindowExW(0, L"STATIC", title.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(first, nullptr);
    MSG msg{};
    bool asked = false;
    for (DWORD waited = 0; waited < kWaitMs && !asked; waited += 20) {
        asked = PeekMessageW(&msg, first, kMsgTrayNotify, kMsgTrayNotify, PM_REMOVE) != FALSE;
        if (!asked) Sleep(20);
    }
    EXPECT_TRUE(asked) << second.Log();
    if (asked) {
        EXPECT_EQ(msg.lParam, static_cast<LPARAM>(WM_LBUTTONDBLCLK));
    }
    EXPECT_TRUE(second.WaitExit());
    std::string log = second.Log();
    size_t at = log.find("ALREADY_EXISTS, hWnd=");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.compare(at + 21, 2, "0\n"), 0) << log;
    DestroyWindow(first);
    CloseHandle(mutex);
}

// Two copies started at the same moment: whatever the timing, exactly one goes on running, with its window
// shown, and the other ends.
TEST(Startup, TwoCopiesStartedTogetherLeaveOneWithItsWindow) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::wstring title = UniqueTitle(L"TesselTwins");
        ProgramRun a(title), b(title);
        ASSERT_TRUE(a.Start());
        ASSERT_TRUE(b.Start());
        HWND window = nullptr;
        for (int look = 0; look < 400 && !(window && IsWindowVisible(window)); ++look) {
            window = FindWindowW(nullptr, title.c_str());
            Sleep(50);
        }
        ASSERT_NE(window, nullptr) << a.Log() << "\n----\n" << b.Log();
        EXPECT_TRUE(IsWindowVisible(window)) << a.Log() << "\n----\n" << b.Log();
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        ProgramRun& winner = owner == a.ProcessId() ? a : b;
        ProgramRun& other = owner == a.ProcessId() ? b : a;
        EXPECT_TRUE(other.WaitExit()) << other.Log();
        EXPECT_TRUE(winner.Running());
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(winner.WaitExit());
    }
}

}  // namespace
}  // namespace startuptest
