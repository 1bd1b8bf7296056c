// devsim.exe: sends one control command to the running device simulator and prints its reply.
//   devsim [--pid <process id>] <command...>      ("devsim help" lists the commands)
// Exit code 0 when the command succeeded, 1 when the simulator refused it, 2 when no simulator answered.

#include <windows.h>

#include <string>
#include <vector>

#include "devsim/SimCommands.h"
#include "devsim/SimControl.h"
#include "devsim/SimText.h"

namespace {

// A console handle takes the text as UTF-16 through WriteConsoleW. A redirected or piped handle
// fails GetConsoleMode, so its text is converted to UTF-8 and written as bytes. A missing final
// newline is added first.
void Print(HANDLE stream, std::wstring text) {
    if (!text.empty() && text.back() != L'\n') text += L'\n';
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(stream, &mode)) {
        WriteConsoleW(stream, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// Prints the text with the "devsim: " prefix on standard error and returns 2, the exit code for
// failing before any simulator replied.
int Fail(const std::wstring& text) {
    Print(GetStdHandle(STD_ERROR_HANDLE), L"devsim: " + text);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args(argv + 1, argv + argc);
    DWORD processId = 0;
    // --pid is taken only as the first argument and only when a value follows it. A lone "devsim
    // --pid" falls through and is sent as the command "--pid".
    if (args.size() >= 2 && args[0] == L"--pid") {
        unsigned long value = 0;
        if (!ParseUnsigned(args[1], &value)) return Fail(L"--pid needs a process id");
        processId = value;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        Print(GetStdHandle(STD_ERROR_HANDLE),
              std::wstring(L"usage: devsim [--pid <process id>] <command>\n") + kSimCommandHelp);
        return 2;
    }
    std::wstring command;
    // The remaining arguments are joined with single spaces, so "set", "x" and "5" become "set x
    // 5".
    for (const auto& arg : args)
        command += (command.empty() ? L"" : L" ") + arg;

    // Without --pid, a target is chosen only when exactly one simulator process runs. When there
    // are none or several, the tool exits with code 2.
    if (!processId) {
        std::vector<DWORD> running = FindSimulatorProcesses();
        if (running.empty()) return Fail(L"no running device simulator found");
        if (running.size() > 1) {
            std::wstring list;
            for (DWORD id : running)
                list += Format(L" %lu", id);
            return Fail(L"several device simulators run (process ids" + list + L"); choose one with --pid");
        }
        processId = running[0];
    }
    bool succeeded = false;
    std::wstring reply;
    if (!SendSimCommand(SimControlPipeName(processId), command, &succeeded, &reply))
        return Fail(Format(L"no device simulator answers in process %lu", processId));
    // A refused command still prints the simulator's reply, on standard error, and exits with 1.
    Print(GetStdHandle(succeeded ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), reply);
    return succeeded ? 0 : 1;
}
