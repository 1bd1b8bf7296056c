#pragma once
// Helpers of the windows suite: the program's start-up state from the shipped configuration in the
// staged program folder (the test's own folder), the device simulator with a state folder of its own,
// and running the real main window modally while a script acts on it from inside its message loop.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class CTesselDlg;
enum DeviceKind : int;

namespace windowstest {

// Pumps this thread's messages until `ready()` holds or `timeoutMs` passed; returns ready().
bool PumpUntil(const std::function<bool()>& ready, DWORD timeoutMs = 5000);

// A control command to the simulator loaded in this process ("unplug mouse", "dump mouse general1").
bool Sim(const std::wstring& command, std::wstring* reply = nullptr);
std::vector<uint8_t> SimDump(const std::wstring& device, const std::wstring& block);
// The debounce value the simulated mouse holds (from its status), or -1.
int SimulatedDebounce();

// Sends the main window the click of its control `id` (as the button would).
void Click(CTesselDlg& dlg, UINT id);
// The device list's entry of a device kind; null when the list has none.
HTREEITEM DeviceItem(CTesselDlg& dlg, DeviceKind kind);
// What the device list does when an entry is clicked: select it, then tell the main window.
void ClickDevice(CTesselDlg& dlg, DeviceKind kind);
// A key pressed and released on `target`, going the way the window's own message loop sends it: the main
// window's key handling first, then the dialog manager, then the control.
void PressKey(CTesselDlg& dlg, HWND target, UINT vk);
// The visible top-level window of this process whose title is `title`, or null.
HWND FindOwnWindow(const wchar_t* title, const wchar_t* className = nullptr);

// Notices while alive whether a visible window of this process with `title` (and `className`, when given)
// appeared, checked every 20 ms from whatever message loop runs, and calls `onFirstSight` with it once.
class WindowWatch {
public:
    explicit WindowWatch(const wchar_t* title, const wchar_t* className = nullptr,
                         std::function<void(HWND)> onFirstSight = nullptr);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    bool seen() const;

private:
    UINT_PTR m_timer;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main window until it ends; `script` runs once from inside its message loop, 100 ms after
    // the loop starts (delayed actions and pumping come from the controls suite's helpers). The window is closed after
    // the script (and after 60 s at the latest). Returns the dialog's result.
    INT_PTR Run(const std::function<void(CTesselDlg&)>& script);
    // The start-up steps that read the user's language and skin from lang.ini and load that language's texts.
    void ReadUserChoices();
    // Set by a script that closes the window itself later (from an action it scheduled).
    bool keepOpenAfterScript = false;
    // The script starts as soon as the window shows, while the device search at start may still run.
    bool startBeforeSearchEnds = false;

    // Log lines written since the test began (without the log's prefix).
    std::vector<std::wstring> LogLines() const;
    bool Logged(const std::wstring& line) const;
    // The index of the first log line that starts with `start` at or after `from`; -1 when none.
    int LogIndex(const std::wstring& start, int from = 0) const;

    testsupport::TempFolder userData;
    testsupport::TempFolder simState;
    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder systemBoxes;
};

} // namespace windowstest
