// The command line of the real program: --help and faults on its standard output without a window,
// --profile with and without a running copy, checked on the simulated device and in the profile files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "startup/ProgramRun.h"
#include "support/TestSupport.h"

namespace startuptest {
namespace {

constexpr size_t kRecordSize = 56256;

// The id of the profile in slot `slot` of pro.dct, and the id curid.dct holds (0 when missing).
uint32_t IdAt(const std::string& bytes, size_t offset) {
    uint32_t id = 0;
    if (bytes.size() >= offset + 4) std::memcpy(&id, bytes.data() + offset, 4);
    return id;
}
uint32_t SlotId(const ProgramRun& run, size_t slot) {
    return IdAt(testsupport::ReadFileBytes(run.UserData() + L"\\pro.dct"), slot * kRecordSize + 8);
}
uint32_t CurrentId(const ProgramRun& run) {
    return IdAt(testsupport::ReadFileBytes(run.UserData() + L"\\curid.dct"), 0);
}

// Writes of the mouse's data blocks the simulator saw: only an apply writes them (the start only reads).
size_t MouseWrites(const std::string& trace) {
    size_t count = 0;
    for (size_t at = trace.find(" mouse data set ok"); at != std::string::npos;
         at = trace.find(" mouse data set ok", at + 1))
        ++count;
    return count;
}

TEST(CommandLineStart, HelpAndFaultsGoToTheStandardOutputAndStartNothing) {
    const std::wstring huge(10000, L'x');
    const struct {
        std::wstring arguments;
        const char* expected;
    } cases[] = {
        {L"--help", "--profile \"<name>\""},
        {L"--bogus", "unknown option --bogus"},
        {L"--profile \"Profile 1", "a quotation mark is not closed"},
        {L"--profile", "--profile needs a profile name"},
        {L"--profile \"" + huge + L"\"", "longer than 19 characters"},
        {L"--tray --tray", "--tray is given twice"},
    };
    for (const auto& c : cases) {
        ProgramRun run(UniqueTitle(L"TesselArgs"));
        ASSERT_TRUE(run.Start(c.arguments));
        EXPECT_TRUE(run.WaitExit()) << c.expected;
        const std::string output = run.Output();
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        EXPECT_EQ(FindWindowW(nullptr, UniqueTitle(L"TesselArgs").c_str()), nullptr);
        EXPECT_FALSE(testsupport::FileExists(run.UserData() + L"\\pro.dct")) << c.expected;
        EXPECT_EQ(run.Log().find("Launch "), run.Log().rfind("Launch ")) << "one start only";
    }
}

TEST(CommandLineStart, AProfileNamedAtTheStartIsCurrentAppliedAndKept) {
    // A new user's state: the default profiles are made, the named one (in any letter case) is current,
    // applied and remembered.
    ProgramRun run(UniqueTitle(L"TesselNamed"));
    HWND window = run.StartAndWaitForWindow(L"--profile \"profile 2\"");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(run.WaitForLog("(Profile 2)"), std::string::npos) << run.Log();
    for (int i = 0; i < 200 && MouseWrites(run.Trace()) == 0; ++i)
        Sleep(50);
    EXPECT_GT(MouseWrites(run.Trace()), 0u) << "the profile did not reach the mouse";
    for (int i = 0; i < 100 && CurrentId(run) == 0; ++i)
        Sleep(50);
    EXPECT_NE(SlotId(run, 1), 0u);
    EXPECT_EQ(CurrentId(run), SlotId(run, 1));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitExit());
}

TEST(CommandLineStart, ASecondCopyHandsTheProfileToTheRunningCopyAndEnds) {
    const std::wstring title = UniqueTitle(L"TesselRemote");
    ProgramRun first(title);
    HWND window = first.StartAndWaitForWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(first.WaitForLog("Init UI Layout"), std::string::npos);
    const size_t writesBefore = MouseWrites(first.Trace());

    ProgramRun unknown(title);
    ASSERT_TRUE(unknown.Start(L"--profile \"No such\""));
    EXPECT_TRUE(unknown.WaitExit());
    EXPECT_NE(unknown.Output().find("There is no profile named \"No such\""), std::string::npos);
    EXPECT_EQ(first.Log().find("Profile switch"), std::string::npos) << "an unknown name changed something";

    ProgramRun second(title);
    ASSERT_TRUE(second.Start(L"--profile \"Profile 3\""));
    EXPECT_TRUE(second.WaitExit());
    EXPECT_EQ(second.Output(), "");
    EXPECT_NE(first.WaitForLog("(Profile 3)"), std::string::npos) << first.Log();
    for (int i = 0; i < 200 && MouseWrites(first.Trace()) == writesBefore; ++i)
        Sleep(50);
    EXPECT_GT(MouseWrites(first.Trace()), writesBefore) << "the profile did not reach the mouse";
    for (int i = 0; i < 100 && CurrentId(first) == 0; ++i)
        Sleep(50);
    EXPECT_NE(SlotId(first, 2), 0u);
    EXPECT_EQ(CurrentId(first), SlotId(first, 2));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.WaitExit());
}

} // namespace
} // namespace startuptest
