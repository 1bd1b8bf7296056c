// The running program and the simulated devices, driven from outside with devsim.exe as a user's script
// would: button presses reach the main window, unplugging and plugging are followed, and the last device
// going ends the program when it is told to.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "startup/ProgramRun.h"
#include "ui/windows/TesselDlg.h"

namespace startuptest {
namespace {

constexpr std::string::size_type kMissing = std::string::npos;

TEST(DeviceSession, MouseButtonsReachTheMainWindow) {
    ProgramRun run(UniqueTitle(L"TesselButtons"));
    HWND window = run.StartAndWaitForWindow();
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(run.Devsim(L"press mouse dpi"), 0u);
    size_t dpi = run.WaitForLog("OnDeviceBehavior  Buffer= ");
    ASSERT_NE(dpi, kMissing) << run.Log();

    ASSERT_EQ(run.Devsim(L"press mouse mode"), 0u);
    EXPECT_NE(run.WaitForLog("SwitchMode to ", dpi), kMissing) << run.Log();

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitExit());
}

TEST(DeviceSession, UnpluggedMouseIsFoundAgainWhenPluggedIn) {
    ProgramRun run(UniqueTitle(L"TesselReplug"));
    HWND window = run.StartAndWaitForWindow();
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(run.Devsim(L"unplug mouse"), 0u);
    size_t out = run.WaitForLog("Device MS OUT");
    ASSERT_NE(out, kMissing) << run.Log();
    EXPECT_TRUE(run.Running()) << "keyboard and pad are still there";

    ASSERT_EQ(run.Devsim(L"plug mouse"), 0u);
    size_t in = run.WaitForLog("Device MS IN", out);
    ASSERT_NE(in, kMissing) << run.Log();
    // Found again: once the search has read the levels, a DPI press reaches the window through the new handles.
    ASSERT_NE(run.WaitForLog("g_nCurDpiLevel = ", in), kMissing) << run.Log();
    ASSERT_EQ(run.Devsim(L"press mouse dpi"), 0u);
    EXPECT_NE(run.WaitForLog("OnDeviceBehavior  Buffer= ", in), kMissing) << run.Log();

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitExit()) << run.Log();
}

// Unplugged and plugged in again while the start-up search still talks to it: the search and the search
// that the plug-in starts must not talk to the mouse at the same time (they would take each other's
// replies and one would wait for ever). The mouse is found again and the program ends when closed.
TEST(DeviceSession, AMouseReplugDuringTheStartUpSearchIsFoundAgainAndTheProgramEnds) {
    ProgramRun run(UniqueTitle(L"TesselReplugEarly"));
    ASSERT_TRUE(run.Start());
    size_t searching = run.WaitForLog("FindDev: looking for VID_258a&PID_1007");
    ASSERT_NE(searching, kMissing) << run.Log();
    // The search goes on for more than a second after its first look (the mouse's mandated pauses); the
    // mouse answering late makes it last while the tool unplugs and plugs it.
    ASSERT_EQ(run.Devsim(L"delay mouse 300"), 0u);
    ASSERT_EQ(run.Devsim(L"unplug mouse"), 0u);
    ASSERT_EQ(run.Devsim(L"plug mouse"), 0u);
    EXPECT_EQ(run.Log().find("Device search ended"), kMissing) << "the search had ended before the plug-in";
    ASSERT_EQ(run.Devsim(L"delay mouse 0"), 0u);
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr) << run.Log();
    size_t in = run.WaitForLog("Device MS IN", searching);
    ASSERT_NE(in, kMissing) << run.Log();
    ASSERT_NE(run.WaitForLog("g_nCurDpiLevel = ", in), kMissing) << run.Log();
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitExit()) << run.Log();
}

// The window shows while the devices are still being searched for. The mouse answers late here, so the
// search lasts seconds after the window is up; an Apply pressed meanwhile is made once the search ends.
TEST(DeviceSession, TheWindowShowsBeforeTheSearchEndsAndAnApplyPressedMeanwhileRunsAfterIt) {
    ProgramRun run(UniqueTitle(L"TesselWindowFirst"));
    ASSERT_TRUE(run.Start());
    ASSERT_NE(run.WaitForLog("FindDev: looking for VID_258a&PID_1007"), kMissing) << run.Log();
    ASSERT_EQ(run.Devsim(L"delay mouse 300"), 0u);
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr) << run.Log();
    for (int i = 0; i < 400 && !IsWindowVisible(window); ++i) Sleep(50);
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(run.Log().find("Device search ended"), kMissing) << "the window waited for the search";

    PostMessageW(window, WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, kIdApply)));
    ASSERT_EQ(run.Devsim(L"delay mouse 0"), 0u);
    const size_t ended = run.WaitForLog("Device search ended, present=7");
    ASSERT_NE(ended, kMissing) << run.Log();
    EXPECT_EQ(run.Log().find("Start Apply"), run.WaitForLog("Start Apply", ended)) << "applied during the search";
    ASSERT_NE(run.WaitForLog("Apply Over", ended), kMissing) << run.Log();
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitExit()) << run.Log();
}

TEST(DeviceSession, WithExitOnPlugOutTheLastDeviceGoingEndsTheProgram) {
    ProgramRun run(UniqueTitle(L"TesselPlugOut"), {{L"ExitOnPlugOut", L"1"}});
    ASSERT_NE(run.StartAndWaitForWindow(), nullptr);

    for (const wchar_t* device : {L"kb", L"pad"}) ASSERT_EQ(run.Devsim(std::wstring(L"unplug ") + device), 0u);
    ASSERT_NE(run.WaitForLog("Device PAD OUT"), kMissing) << run.Log();
    EXPECT_TRUE(run.Running()) << "the mouse is still there";

    ASSERT_EQ(run.Devsim(L"unplug mouse"), 0u);
    EXPECT_TRUE(run.WaitExit());
    EXPECT_NE(run.Log().find("Driver exit"), kMissing);
}

}  // namespace
}  // namespace startuptest
