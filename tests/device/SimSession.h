#pragma once
// Device tests against the device simulator, loaded as Hidbase.dll from the test's own folder the way
// the program loads it. A session gives the simulator a known device set in a temporary folder (its
// state and trace stay there) and sets gVar to the matching configuration.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace devtest {

// The simulator's device set of every session, plus `extraIni` (later keys win):
// mouse VID_258a&PID_1007 "Tessel Mouse" password 11 22 33 44, sensor 0x3050, mode 1, debounce 4;
// kb VID_258A&PID_0016 "Tessel Keyboard"; kbmon on the same identity with switch keys 04 05 06;
// kb2 VID_258A&PID_0020; pad VID_258a&PID_1010 password 5a a5.
class SimSession {
public:
    explicit SimSession(const std::wstring& extraIni = L"");
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Runs a control command ("unplug mouse", "poke mouse general1 0 00", ...); false when it failed.
    bool Command(const std::wstring& command, std::wstring* reply = nullptr);

    // Trace lines without their time stamps ("mouse cmd set ok 05 01 00 00 00 00").
    std::vector<std::string> Trace() const;
    // Trace lines with their time stamps in ms.
    struct TimedLine {
        uint64_t ms;
        std::string text;
    };
    std::vector<TimedLine> TimedTrace() const;
    // Waits up to two seconds until `count` lines equal `line` (closes are traced by a watcher thread).
    bool WaitForTraceCount(const std::string& line, size_t count) const;
    size_t TraceCount(const std::string& line) const;
    void ClearTrace() const;

    testsupport::TempFolder folder;
};

// gVar for the session's device set: ids, passwords, sensor 0x3050 described in SENSOR_1 with `levels`
// DPI levels and `modes` modes, and the built-in sensor table. Clears gVar and the reported mouse state.
void ConfigureDevices(int levels = 8, int modes = 3);

// Lines the log wrote through the debugger sink since `recorder` started, without the "QX  " prefix.
std::vector<std::wstring> LogLines();
bool Logged(const std::wstring& line);

// A message-only window that receives posted messages; Wait pumps until `message` arrives.
class MessageWindow {
public:
    MessageWindow();
    ~MessageWindow();
    HWND hwnd() const { return m_hwnd; }
    // The wParam of the next `message` posted within `timeoutMs`, or false.
    bool Wait(UINT message, DWORD timeoutMs, WPARAM* wParam);
    // Called on the waiting thread for every other message posted to the window (the window's own handling).
    std::function<void(const MSG&)> onOther;

private:
    HWND m_hwnd;
};

} // namespace devtest
