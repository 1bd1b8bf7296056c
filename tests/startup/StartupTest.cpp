// Runs the real program in a temporary program folder and watches its log and folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "startup/ProgramRun.h"
#include "support/TestSupport.h"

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

}  // namespace
}  // namespace startuptest
