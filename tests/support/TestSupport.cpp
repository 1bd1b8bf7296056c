/*
 * Supports the tests with temporary folders, hooks that record message boxes, sleeps and debug
 * output, and small file helpers. Each recorder installs its hook into the application's handler
 * in its constructor and removes or replaces it in its destructor. While a recorder is alive,
 * everything the hooked code sends goes into the recorder's public vectors.
 * InstallUnexpectedBoxHandler is both the run-wide default and what MessageRecorder leaves behind
 * when it is destroyed.
 */
#include "support/TestSupport.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "app/Log.h"

namespace testsupport {

namespace {
// `folder` must end in a backslash, because both the search pattern and the entry paths are built
// by appending to it. Read-only files get normal attributes first, since DeleteFileW does not
// remove read-only files. The folder itself is removed last, once it is empty.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring full = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full + L"\\");
            } else {
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}
}  // namespace

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static LONG counter = 0;
    wchar_t name[MAX_PATH];
    // Combining the process id, a counter shared by the process's threads and the tick count keeps
    // folders from parallel test processes and from one process apart, for example
    // "tessel-1234-3-987654\".
    swprintf(name, MAX_PATH, L"%lstessel-%lu-%ld-%lu\\", base, GetCurrentProcessId(), InterlockedIncrement(&counter),
             GetTickCount());
    m_path = name;
    CreateDirectoryW(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(m_path); }

MessageRecorder::MessageRecorder(int answer) : m_answer(answer) {
    // The handler captures `this`, so it must not outlive the recorder.
    SetSystemMessageHandler([this](const SystemMessage& m) {
        messages.push_back(m);
        return m_answer;
    });
}
// The destructor installs the run-wide handler, not whatever handler was in place before the
// recorder.
MessageRecorder::~MessageRecorder() { InstallUnexpectedBoxHandler(); }

void InstallUnexpectedBoxHandler() {
    // A real box would wait for a person and hang the run: report it and answer OK instead.
    SetSystemMessageHandler([](const SystemMessage& m) {
        fwprintf(stderr, L"unexpected message box: \"%ls\" (%ls)\n", m.text.c_str(), m.caption.c_str());
        return IDOK;
    });
}

std::vector<std::wstring> MessageRecorder::texts() const {
    std::vector<std::wstring> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

bool MessageRecorder::saw(const std::wstring& text) const {
    return std::any_of(messages.begin(), messages.end(), [&](const SystemMessage& m) { return m.text == text; });
}

SleepRecorder::SleepRecorder() {
    SetSleepHook([this](DWORD ms) { sleeps.push_back(ms); });
}
SleepRecorder::~SleepRecorder() { SetSleepHook(nullptr); }
DWORD SleepRecorder::total() const {
    DWORD sum = 0;
    for (DWORD s : sleeps) sum += s;
    return sum;
}

std::vector<std::wstring>& DebugOutputRecorder::lines() {
    // The lines live in a function-local static so that the capture-free handler can reach them.
    // Each new recorder clears what an earlier one captured.
    static std::vector<std::wstring> captured;
    return captured;
}
DebugOutputRecorder::DebugOutputRecorder() {
    lines().clear();
    SetDebugOutput([](const wchar_t* text) { DebugOutputRecorder::lines().push_back(text); });
}
DebugOutputRecorder::~DebugOutputRecorder() { SetDebugOutput(nullptr); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void WriteFileText(const std::wstring& path, const std::wstring& text) {
    // UTF-16LE with a byte-order mark: the profile-string functions then read any character.
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        // Each wchar_t is written low byte first, so L'A' (0x0041) becomes 0x41 0x00 after the FF
        // FE mark.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    WriteFileBytes(path, bytes);
}

std::string ReadFileBytes(const std::wstring& path) {
    std::string bytes;
    // Sharing write access lets a caller read a log that the program still has open. A missing
    // file reads as an empty string.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s = path;
    // Keeps the trailing backslash: "C:\t\tests.exe" gives "C:\t\".
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

HWND MakeMessageWindow(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace testsupport
