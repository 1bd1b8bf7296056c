// "Start with Windows": the Run entry written, read back and removed, and the startup-apps list's
// "switched off" mark.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/StartWithWindows.h"

namespace {

std::wstring RunValue() {
    wchar_t value[600] = {};
    // One wchar_t of the zeroed buffer is kept back, so the string read stays terminated.
    DWORD size = sizeof(value) - sizeof(wchar_t);
    HKEY run = nullptr;
    // "(none)" stands for a missing Run key as well as a missing entry.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &run) != ERROR_SUCCESS) return L"(none)";
    LSTATUS status = RegQueryValueExW(run, kStartEntryName, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(run);
    return status == ERROR_SUCCESS ? value : L"(none)";
}

void MarkInStartupList(BYTE first) {
    // A 12-byte binary mark, zero after its first byte. The tests treat 0x03 as switched off and
    // 0x02 as on.
    BYTE mark[12] = {first};
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(key, kStartEntryName, 0, REG_BINARY, mark, sizeof(mark));
    RegCloseKey(key);
}

class StartWithWindowsTest : public ::testing::Test {
protected:
    // The tests use the real HKEY_CURRENT_USER, so the entry is removed before and after each
    // test.
    void SetUp() override { SetStartWithWindows(false, L""); }
    void TearDown() override { SetStartWithWindows(false, L""); }
    const std::wstring program = L"C:\\Program Files\\Tessel\\Tessel.exe";
};

TEST_F(StartWithWindowsTest, TheEntryIsWrittenReadBackAndRemoved) {
    EXPECT_FALSE(StartsWithWindows());
    ASSERT_TRUE(SetStartWithWindows(true, program));
    // The Run value quotes the program path and adds "--tray".
    EXPECT_EQ(RunValue(), L"\"C:\\Program Files\\Tessel\\Tessel.exe\" --tray");
    EXPECT_TRUE(StartsWithWindows());
    ASSERT_TRUE(SetStartWithWindows(false, program));
    EXPECT_EQ(RunValue(), L"(none)");
    EXPECT_FALSE(StartsWithWindows());
}

TEST_F(StartWithWindowsTest, AnEntrySwitchedOffInTheStartupListCountsAsOffUntilTurnedOnAgain) {
    ASSERT_TRUE(SetStartWithWindows(true, program));
    MarkInStartupList(0x03); // switched off
    EXPECT_FALSE(StartsWithWindows());
    MarkInStartupList(0x02); // switched on
    EXPECT_TRUE(StartsWithWindows());
    MarkInStartupList(0x03);
    ASSERT_TRUE(SetStartWithWindows(true, program)); // the user's new choice clears the old mark
    EXPECT_TRUE(StartsWithWindows());
    MarkInStartupList(0x03);
    // Turning the entry off removes any startup mark too, and a mark written afterwards without a
    // Run entry still reads as off.
    ASSERT_TRUE(SetStartWithWindows(false, program)); // and turning it off leaves no mark behind
    MarkInStartupList(0x02);
    EXPECT_FALSE(StartsWithWindows()) << "a mark alone is no entry";
}

} // namespace
