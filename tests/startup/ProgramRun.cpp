/*
 * Stages a private copy of the program and lets a test drive and watch it from outside. The
 * constructor copies the files and folders that sit next to the test executable into a temporary
 * program folder and writes the [OPT] values into the copied cfg.ini. Start must come next: it
 * hands the program temporary folders through environment variables and captures its output in a
 * pipe. Devsim and the waits use the process that Start records. WaitExit closes that process and
 * clears it, so the destructor then has nothing left to end.
 */
#include "startup/ProgramRun.h"

namespace startuptest {
namespace {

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

// Starts a process and waits for it; its exit code, or ~0 when it did not start or end.
DWORD RunToEnd(const std::wstring& exe, std::wstring commandLine, const std::wstring& folder) {
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    // The command line is passed by value because CreateProcessW may write into its buffer.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.c_str(), &si, &pi))
        return ~0u;
    DWORD code = ~0u;
    // If the tool is still running after kWaitMs (20 seconds), it is ended by force and ~0 is
    // returned, which the tests' checks against 0 report as a failure.
    if (WaitForSingleObject(pi.hProcess, kWaitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

}  // namespace

ProgramRun::ProgramRun(const std::wstring& title, const std::vector<std::pair<std::wstring, std::wstring>>& options)
    : m_title(title) {
    std::wstring staged = testsupport::ExecutableFolder();
    m_exe = m_program.file(L"Tessel.exe");
    for (const wchar_t* file :
         {L"Tessel.exe", L"Hidbase.dll", L"MenuEx.dll", L"devsim.exe", L"cfg.ini", L"appico.ico", L"appfont.ttf"})
        CopyFileW((staged + file).c_str(), m_program.file(file).c_str(), FALSE);
    for (const wchar_t* folder : {L"skins", L"Text"}) CopyTree(staged + folder, m_program.file(folder));
    std::wstring ini = m_program.file(L"cfg.ini");
    // The options are appended after the defaults and every pair is written in order, so an option
    // that repeats a default key wins. For example, passing {Title, X} writes the test's title
    // first and then X over it.
    std::vector<std::pair<std::wstring, std::wstring>> all = {
        {L"Debug", L"2"}, {L"appdir", L"TesselRun"}, {L"Ver", L"9.9"}, {L"Title", title}};
    all.insert(all.end(), options.begin(), options.end());
    for (const auto& [key, value] : all) WritePrivateProfileStringW(L"OPT", key.c_str(), value.c_str(), ini.c_str());
}

ProgramRun::~ProgramRun() {
    if (m_hOutput) CloseHandle(m_hOutput);
    if (!m_process.hProcess) return;
    if (Running()) TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, kWaitMs);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
}

bool ProgramRun::Start(const std::wstring& arguments) {
    // These variables are set in this process so that the child, which is started without an
    // environment block of its own, inherits them. They are removed as soon as it has started, so
    // processes the test starts later do not get them.
    SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", m_desktop.path().c_str());
    SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", m_appData.path().c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", m_program.file(L"trace.txt").c_str());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    // Both pipe ends are created inheritable, and then the read end is made private. Only the
    // write end reaches the program, as its standard output and error.
    CreatePipe(&m_hOutput, &write, &inherit, 1 << 16);
    SetHandleInformation(m_hOutput, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = write;
    std::wstring cmd = L"\"" + m_exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    bool started = CreateProcessW(m_exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  m_program.path().c_str(), &si, &m_process) != 0;
    // The test's own copy of the write end is closed even when the start failed, so only the child
    // holds that end.
    if (write) CloseHandle(write);
    SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", nullptr);
    SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", nullptr);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", nullptr);
    return started;
}

std::string ProgramRun::Output() {
    std::string text;
    char buffer[4096];
    DWORD available = 0, got = 0;
    // Only what is there: a process that inherited the pipe's end could hold it open after the program ended.
    while (m_hOutput && PeekNamedPipe(m_hOutput, nullptr, 0, nullptr, &available, nullptr) && available &&
           ReadFile(m_hOutput, buffer, sizeof buffer, &got, nullptr) && got)
        text.append(buffer, got);
    return text;
}

std::string ProgramRun::Trace() const {
    return testsupport::ReadFileBytes(m_program.file(L"trace.txt"));
}

HWND ProgramRun::WaitForWindow() const {
    // Polls every 50 ms for at most about 400 looks, and returns null as soon as the process has
    // ended.
    for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
        if (HWND w = FindWindowW(nullptr, m_title.c_str())) return w;
        if (!Running()) return nullptr;
        Sleep(50);
    }
    return nullptr;
}

bool ProgramRun::Running() const {
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramRun::WaitExit(DWORD waitMs) {
    if (!m_process.hProcess) return false;
    bool ended = WaitForSingleObject(m_process.hProcess, waitMs) == WAIT_OBJECT_0;
    // On a timeout the process is ended by force and waited for before its handles close. Clearing
    // m_process makes Running, a second WaitExit and the destructor see no process.
    if (!ended) TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, kWaitMs);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_process = {};
    return ended;
}

std::string ProgramRun::Log() const { return testsupport::ReadFileBytes(m_desktop.file(L"Log.txt")); }

size_t ProgramRun::WaitForLog(const std::string& text, size_t from, DWORD waitMs) const {
    // Looks one last time after waitMs has passed. Passing an earlier match's position as `from`
    // checks that one log line came at or after another.
    for (DWORD waited = 0;; waited += 50) {
        size_t at = Log().find(text, from);
        if (at != std::string::npos || waited >= waitMs) return at;
        Sleep(50);
    }
}

DWORD ProgramRun::Devsim(const std::wstring& command) const {
    std::wstring tool = m_program.file(L"devsim.exe");
    return RunToEnd(tool, L"\"" + tool + L"\" --pid " + std::to_wstring(m_process.dwProcessId) + L" " + command,
                    m_program.path());
}

}  // namespace startuptest
