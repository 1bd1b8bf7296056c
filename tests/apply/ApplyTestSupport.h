#pragma once
// Helpers of the apply tests: profiles, keys and macros built by hand, and a fixture that runs the real
// drivers and device models against the device simulator with recorded (not waited) sleeps.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "builders/RecordBuilders.h"
#include "device/hid/ApplySnapshot.h"
#include "device/hid/HidDev.h"
#include "records/KeyInfo.h"
#include "device/SimSession.h"
#include "records/StMacro.h"
#include "records/ProfileRecord.h"
#include "support/TestSupport.h"

namespace applytest {

using Bytes = std::vector<uint8_t>;

// Profiles, keys and macros built by hand (shared with the apply benchmark).
using builders::BulletKey;
using builders::Ev;
using builders::KeyboardKey;
using builders::MacroKey;
using builders::MakeMacro;
using builders::MouseButtonKey;
using builders::NewProfile;
using builders::SpecialKey;

// Gives `model` a new driver (made from `args`) that has loaded the HID library and found its device.
template <typename Driver, typename... Args>::testing::AssertionResult AttachDriver(CHidDev& model, Args... args) {
    auto* driver = new Driver(args...);
    model.m_pDrv = driver;
    if (driver->Init(nullptr) != 1) return ::testing::AssertionFailure() << "the HID library did not load";
    if (driver->FindDev() != 1) return ::testing::AssertionFailure() << "the simulated device was not found";
    return ::testing::AssertionSuccess();
}

// Writes `rec` into `model`'s device on this thread as a request would: from the snapshot the window takes
// when it asks (the macro lists, the reported levels and debounce, the sensor, the model's rewrite).
int ApplyNow(CHidDev& model, const ProfileRecord* rec, HWND window, UINT message, DWORD flags);
// An apply thread's snapshot source that writes `rec` as it is when the request is made.
std::function<std::unique_ptr<ApplySnapshot>(DWORD)> SnapshotsOf(const ProfileRecord* rec);

// Empties MacroList and BulletList while alive and at its end.
class MacroListsScope {
public:
    MacroListsScope();
    ~MacroListsScope();
};

// Bytes of a dump reply ("aa bb ...").
Bytes ParseHex(const std::wstring& text);
// `count` bytes of `data` from `offset`.
Bytes Slice(const Bytes& data, size_t offset, size_t count);
// Bytes written as a hex string "00 02 50 01".
Bytes Hex(const char* text);

// The fixture: a simulator session, gVar for its devices, recorded sleeps (a test may run a simulator
// command at a chosen sleep), recorded message boxes and log lines.
class SimApplyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator (with extra INI lines) and records sleeps from now on.
    void StartSim(const std::wstring& extraIni = L"");
    // A simulator memory block ("general1", "matrix2", "macro11", "gun", "profile", "led@b0", ...).
    Bytes Dump(const wchar_t* device, const wchar_t* block);
    bool HasBlock(const wchar_t* device, const wchar_t* block);
    void Command(const std::wstring& command);
    // Runs `command` when the n-th sleep of `ms` milliseconds (counted from 1) is recorded.
    void AtSleep(DWORD ms, int nth, const std::wstring& command);
    bool Logged(const std::wstring& line) const;
    std::vector<DWORD> Sleeps() const;
    // Forgets the sleeps recorded so far (AtSleep counts from here).
    void ClearSleeps();
    DWORD SleepTotal() const;

    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
    std::unique_ptr<devtest::SimSession> sim;

private:
    struct SleepAction {
        DWORD ms;
        int nth;
        std::wstring command;
    };
    mutable CRITICAL_SECTION m_lock;
    std::vector<DWORD> m_sleeps;
    std::vector<SleepAction> m_actions;
};

} // namespace applytest
