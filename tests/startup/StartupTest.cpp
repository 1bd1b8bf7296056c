// Runs the real program in a temporary program folder and watches its log and folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/TestSupport.h"

using testsupport::ReadFileBytes;
using testsupport::TempFolder;

namespace {

constexpr DWORD kWaitMs = 20000;

// Copies a staged folder (files and subfolders) into another.
void CopyTree(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + L"\\" + name, to + L"\\" + name);
        else
            CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A program folder of its own, staged like the shipped one (the simulator stands in for the devices and
// keeps its state here), with the options the test needs written over the shipped cfg.ini.
class ProgramRun {
public:
    explicit ProgramRun(const std::wstring& title) : m_title(title) {
        std::wstring staged = testsupport::ExecutableFolder();
        m_exe = m_program.file(L"Tessel.exe");
        for (const wchar_t* file : {L"Tessel.exe", L"Hidbase.dll", L"MenuEx.dll", L"cfg.ini", L"appico.ico",
                                    L"appfont.ttf"})
            CopyFileW((staged + file).c_str(), m_program.file(file).c_str(), FALSE);
        for (const wchar_t* folder : {L"skins", L"Text"}) CopyTree(staged + folder, m_program.file(folder));
        std::wstring ini = m_program.file(L"cfg.ini");
        for (auto [key, value] : {std::pair{L"Debug", L"2"}, {L"appdir", L"TesselRun"}, {L"Ver", L"9.9"},
                                  {L"Title", title.c_str()}})
            WritePrivateProfileStringW(L"OPT", key, value, ini.c_str());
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
