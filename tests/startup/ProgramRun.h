#pragma once
// Runs the real Tessel.exe as its own process from a temporary program folder staged like the shipped one:
// the simulator stands in for the devices and keeps its state there, and the log and the user data go to
// temporary folders of their own.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace startuptest {

inline constexpr DWORD kWaitMs = 20000;

// A window title of this test process's own, so that windows of other test processes are never taken
// for the program's.
inline std::wstring UniqueTitle(const wchar_t* base) { return base + std::to_wstring(GetCurrentProcessId()); }

class ProgramRun {
public:
    // `options` are written over the shipped cfg.ini's [OPT] section.
    explicit ProgramRun(const std::wstring& title,
                        const std::vector<std::pair<std::wstring, std::wstring>>& options = {});
    ~ProgramRun();

    // Starts the program with `arguments` after its name; its standard output goes to a pipe (Output) and
    // the simulator's exchanges to a trace file (Trace).
    bool Start(const std::wstring& arguments = L"");
    // Starts the program and waits for its main window and the end of its device search (the window shows
    // before it); null when the window did not come up.
    HWND StartAndWaitForWindow(const std::wstring& arguments = L"") {
        HWND window = Start(arguments) ? WaitForWindow() : nullptr;
        if (window) WaitForLog("Device search ended");
        return window;
    }
    HWND WaitForWindow() const;
    // True when the process ended within the wait; otherwise it is ended by force.
    bool WaitExit(DWORD waitMs = kWaitMs);
    bool Running() const;
    DWORD ProcessId() const { return m_process.dwProcessId; }

    std::string Log() const;
    // What the program wrote to its standard output (read once it has ended).
    std::string Output();
    std::string Trace() const;
    // Waits until the log holds `text` after position `from`; returns its position or npos.
    size_t WaitForLog(const std::string& text, size_t from = 0, DWORD waitMs = kWaitMs) const;
    std::wstring UserData() const { return m_appData.file(L"TesselRun"); }
    std::wstring ProgramFile(const wchar_t* name) const { return m_program.file(name); }

    // Runs the staged devsim.exe against this program's simulator; returns the tool's exit code.
    DWORD Devsim(const std::wstring& command) const;

private:
    std::wstring m_title;
    std::wstring m_exe;
    testsupport::TempFolder m_program, m_desktop, m_appData;
    PROCESS_INFORMATION m_process{};
    HANDLE m_hOutput = nullptr;
};

}  // namespace startuptest
