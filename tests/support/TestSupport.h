#pragma once
// Helpers shared by the test suites.

#include <windows.h>

#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/SystemMessageBox.h"

namespace testsupport {

// A fresh folder under %TEMP% (path ends in a backslash), removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return m_path; }
    std::wstring file(const std::wstring& name) const { return m_path + name; }

private:
    std::wstring m_path;
};

// Records every system message box while alive and answers each with `answer`.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = IDOK);
    ~MessageRecorder();
    std::vector<SystemMessage> messages;
    std::vector<std::wstring> texts() const;
    bool saw(const std::wstring& text) const;

private:
    int m_answer;
};

// Installed for the whole test run: a system message box no test expected is printed and answered OK.
void InstallUnexpectedBoxHandler();

// Records the device code's sleeps instead of waiting; optionally pins the clock.
class SleepRecorder {
public:
    SleepRecorder();
    ~SleepRecorder();
    std::vector<DWORD> sleeps;
    DWORD total() const;
};

// Captures what the debugger log sink writes.
class DebugOutputRecorder {
public:
    DebugOutputRecorder();
    ~DebugOutputRecorder();
    static std::vector<std::wstring>& lines();
};

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
void WriteFileText(const std::wstring& path, const std::wstring& utf16Text);  // ASCII/UTF-16LE as INI wants
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Folder of the running test executable (the staged program folder), ending in a backslash.
std::wstring ExecutableFolder();

// A message-only window of its own class `className` whose messages go to `procedure`; null on failure.
HWND MakeMessageWindow(const wchar_t* className, WNDPROC procedure);

}  // namespace testsupport
