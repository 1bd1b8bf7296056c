// Runs the real program in a temporary program folder and watches its log and folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/TestSupport.h"

using testsupport::ReadFileBytes;
using testsupport::TempFolder;

namespace {

constexpr DWORD kWaitMs = 20000;

class ProgramRun {
public:
    explicit ProgramRun(const std::wstring& title, const std::wstring& extraOptions = L"") : m_title(title) {
        std::wstring exe = testsupport::ExecutableFolder() + L"Tessel.exe";
        m_exe = m_program.file(L"Tessel.exe");
        CopyFileW(exe.c_str(), m_exe.c_str(), FALSE);
        testsupport::WriteFileText(m_program.file(L"cfg.ini"),
                                   L"[OPT]\r\nDebug=2\r\nappdir=TesselRun\r\nMacProtocol=1\r\nVer=9.9\r\nTitle=" +
                                       title + L"\r\n" + extraOptions);
    }
    PROCESS_INFORMATION Start() {
        SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", m_desktop.path().c_str());
        SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", m_appData.path().c_str());
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        std::wstring cmd = L"\"" + m_exe + L"\"";
        CreateProcessW(m_exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, m_program.path().c_str(), &si,
                       &pi);
        SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", nullptr);
        SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", nullptr);
        return pi;
    }
    HWND WaitForWindow() const {
        for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
            if (HWND w = FindWindowW(nullptr, m_title.c_str())) return w;
            Sleep(50);
        }
        return nullptr;
    }
    std::string Log() const { return ReadFileBytes(m_desktop.file(L"Log.txt")); }
    std::wstring UserData() const { return m_appData.file(L"TesselRun"); }

private:
    std::wstring m_title;
    std::wstring m_exe;
    TempFolder m_program, m_desktop, m_appData;
};

bool WaitExit(PROCESS_INFORMATION& pi) {
    bool ended = WaitForSingleObject(pi.hProcess, kWaitMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return ended;
}

std::wstring UniqueTitle(const wchar_t* base) { return base + std::to_wstring(GetCurrentProcessId()); }

}  // namespace

TEST(Startup, RunsItsStepsInOrderAndEndsWithDriverExit) {
    ProgramRun run(UniqueTitle(L"TesselStartup"));
    PROCESS_INFORMATION pi = run.Start();
    ASSERT_NE(pi.hProcess, nullptr);
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(testsupport::FileExists(run.UserData()));  // created before the window
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitExit(pi));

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
    PROCESS_INFORMATION firstProcess = first.Start();
    HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_HIDE);

    ProgramRun second(title);
    PROCESS_INFORMATION secondProcess = second.Start();
    EXPECT_TRUE(WaitExit(secondProcess));
    std::string log = second.Log();
    size_t at = log.find("ALREADY_EXISTS, hWnd=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.compare(at + 21, 2, "0\n"), 0);  // a real window handle, not 0
    EXPECT_EQ(log.find("Driver exit", at) != std::string::npos, true);

    for (int i = 0; i < 100 && !IsWindowVisible(window); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowVisible(window));  // the running copy came back from hiding
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitExit(firstProcess));
}
