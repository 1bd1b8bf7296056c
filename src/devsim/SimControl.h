#pragma once
// The control channel: a message-mode named pipe per running simulator, named after its process id
// (\\.\pipe\tessel-devsim-<pid>). A request is one command line in UTF-16; the reply is "1" or "0"
// (succeeded or not) followed by the text to print.

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

std::wstring SimControlPipeName(DWORD processId);

class SimControlServer {
public:
    using Handler = std::function<bool(const std::wstring& command, std::wstring* reply)>;

    SimControlServer(std::wstring pipeName, Handler handler);
    // Stops the server thread and waits for it.
    ~SimControlServer();
    SimControlServer(const SimControlServer&) = delete;
    SimControlServer& operator=(const SimControlServer&) = delete;

    // Creates the pipe and starts serving; false when the name is taken or the pipe cannot be made.
    bool Start();

private:
    static DWORD WINAPI ServerThread(void* self);
    void Serve();
    // Waits for an overlapped operation, giving up on the stop event or after `timeoutMs`.
    bool Await(OVERLAPPED* overlapped, DWORD timeoutMs);
    // The result of an overlapped call that returned `started`: true when it completed, waiting for it
    // when it is pending.
    bool Finish(BOOL started, OVERLAPPED* overlapped, DWORD timeoutMs);
    void ServeClient();

    std::wstring m_pipeName;
    Handler m_handler;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};

// Sends one command to the simulator behind `pipeName`. False when no simulator answers; otherwise
// `succeeded` and `reply` hold its answer.
bool SendSimCommand(const std::wstring& pipeName, const std::wstring& command, bool* succeeded, std::wstring* reply);

// Process ids of the running processes that hold a simulator's control pipe.
std::vector<DWORD> FindSimulatorProcesses();
