/*
 * Runs a control server for one client at a time on its own thread, over a single-instance
 * message-mode named pipe, and provides the client side that sends one command and reads the
 * flagged reply. Start creates the pipe and the thread. Serve loops over connections, and
 * ServeClient reads one whole message, passes it to the handler, prefixes "1" or "0", writes the
 * reply and waits for the client to close. Finish and Await turn overlapped calls into bounded
 * waits that also end when the destructor sets the manual-reset stop event. FindSimulatorProcesses
 * probes the pipe name of each process id to list the running servers.
 */
#include "devsim/SimControl.h"

#include <tlhelp32.h>

#include "devsim/SimText.h"

namespace {

// Both the in and the out buffer of the control pipe, in bytes.
constexpr DWORD kPipeBuffer = 64 * 1024;
// How long a connected client may take over each read or write before the server drops it.
constexpr DWORD kClientTimeoutMs = 5000;

} // namespace

std::wstring SimControlPipeName(DWORD processId) {
    // One name per process id, so FindSimulatorProcesses can probe each running process by its id
    // alone.
    return Format(L"\\\\.\\pipe\\tessel-devsim-%lu", processId);
}

SimControlServer::SimControlServer(std::wstring pipeName, Handler handler)
    : m_pipeName(std::move(pipeName)), m_handler(std::move(handler)) {
    // Manual-reset, so once set it stays signalled for every later wait in Serve and Await, not
    // only the first.
    m_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

SimControlServer::~SimControlServer() {
    // Setting stop first ends any wait in Await and the Serve loop, so the join below returns; the
    // pipe is closed only after the thread is gone.
    SetEvent(m_stop);
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    if (m_pipe != INVALID_HANDLE_VALUE) CloseHandle(m_pipe);
    CloseHandle(m_stop);
}

bool SimControlServer::Start() {
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail when the name already exists, so a second
    // server under the same name gets false; one instance means one client at a time.
    m_pipe =
        CreateNamedPipeW(m_pipeName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                         kPipeBuffer, kPipeBuffer, 0, nullptr);
    if (m_pipe == INVALID_HANDLE_VALUE) return false;
    m_thread = CreateThread(nullptr, 0, ServerThread, this, 0, nullptr);
    return m_thread != nullptr;
}

DWORD WINAPI SimControlServer::ServerThread(void* self) {
    static_cast<SimControlServer*>(self)->Serve();
    return 0;
}

bool SimControlServer::Await(OVERLAPPED* overlapped, DWORD timeoutMs) {
    HANDLE events[2] = {overlapped->hEvent, m_stop};
    DWORD result = WaitForMultipleObjects(2, events, FALSE, timeoutMs);
    DWORD transferred = 0;
    // On stop or timeout the operation is cancelled, and the blocking GetOverlappedResult then
    // waits for the cancel to land, so the caller's OVERLAPPED is out of use when this returns.
    if (result != WAIT_OBJECT_0) CancelIoEx(m_pipe, overlapped);
    BOOL ok = GetOverlappedResult(m_pipe, overlapped, &transferred, TRUE);
    // ERROR_MORE_DATA counts as success: a message read filled the buffer and the rest waits for
    // the next read.
    return result == WAIT_OBJECT_0 && (ok || GetLastError() == ERROR_MORE_DATA);
}

bool SimControlServer::Finish(BOOL started, OVERLAPPED* overlapped, DWORD timeoutMs) {
    if (started) return true;
    DWORD error = GetLastError();
    if (error == ERROR_MORE_DATA) return true;
    // Only a pending operation may be waited for: one that failed at once never signals its event.
    return error == ERROR_IO_PENDING && Await(overlapped, timeoutMs);
}

void SimControlServer::Serve() {
    while (WaitForSingleObject(m_stop, 0) != WAIT_OBJECT_0) {
        OVERLAPPED connect{};
        connect.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        BOOL started = ConnectNamedPipe(m_pipe, &connect);
        // ERROR_PIPE_CONNECTED means a client opened the pipe before this call, which counts as
        // connected.
        bool connected = started || GetLastError() == ERROR_PIPE_CONNECTED;
        DWORD error = GetLastError();
        if (!connected && error == ERROR_IO_PENDING) connected = Await(&connect, INFINITE);
        CloseHandle(connect.hEvent);
        if (connected) ServeClient();
        // The single instance must be disconnected before it can accept the next client, even when
        // the connect failed.
        DisconnectNamedPipe(m_pipe);
        // A client that came and went before the connect leaves ERROR_NO_DATA, cleared by the disconnect;
        // anything else waits a little instead of spinning.
        if (!connected && error != ERROR_NO_DATA && error != ERROR_IO_PENDING) WaitForSingleObject(m_stop, 100);
    }
}

void SimControlServer::ServeClient() {
    OVERLAPPED io{};
    io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::wstring request;
    // 2048 wide characters, or 4096 bytes, per read; a longer message arrives over several reads
    // that end with ERROR_MORE_DATA.
    std::vector<wchar_t> chunk(2048);
    for (;;) {
        BOOL started = ReadFile(m_pipe, chunk.data(), static_cast<DWORD>(chunk.size() * sizeof(wchar_t)), nullptr, &io);
        if (!Finish(started, &io, kClientTimeoutMs)) break;
        DWORD read = 0;
        // Does not wait, since Finish already did; it tells a complete message from a part of one.
        BOOL complete = GetOverlappedResult(m_pipe, &io, &read, FALSE);
        if (!complete && GetLastError() != ERROR_MORE_DATA) break;
        request.append(chunk.data(), read / sizeof(wchar_t));
        if (!complete) continue;
        std::wstring reply;
        bool ok = m_handler(request, &reply);
        // For example, a handler that returns true with "done" sends "1done".
        reply.insert(0, ok ? L"1" : L"0");
        started = WriteFile(m_pipe, reply.data(), static_cast<DWORD>(reply.size() * sizeof(wchar_t)), nullptr, &io);
        if (Finish(started, &io, kClientTimeoutMs)) {
            // The reply has been read once the client closes its end.
            wchar_t ignored;
            // This read gets no data; it ends when the client closes its end or the timeout
            // passes.
            started = ReadFile(m_pipe, &ignored, sizeof ignored, nullptr, &io);
            Finish(started, &io, kClientTimeoutMs);
        }
        // Each connection carries exactly one request.
        break;
    }
    CloseHandle(io.hEvent);
}

bool SendSimCommand(const std::wstring& pipeName, const std::wstring& command, bool* succeeded, std::wstring* reply) {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    // Up to 10 attempts while the pipe is busy, each waiting up to 1000 ms for a free instance;
    // any other open error returns false at once.
    for (int attempt = 0; attempt < 10 && pipe == INVALID_HANDLE_VALUE; ++attempt) {
        pipe = CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) break;
        if (GetLastError() != ERROR_PIPE_BUSY) return false;
        WaitNamedPipeW(pipeName.c_str(), 1000);
    }
    if (pipe == INVALID_HANDLE_VALUE) return false;
    DWORD mode = PIPE_READMODE_MESSAGE;
    // The client end opens in byte mode; message mode makes ReadFile stop at message boundaries
    // and report ERROR_MORE_DATA for longer ones.
    SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
    DWORD written = 0;
    bool ok = WriteFile(pipe, command.data(), static_cast<DWORD>(command.size() * sizeof(wchar_t)), &written, nullptr);
    std::wstring answer;
    std::vector<wchar_t> chunk(4096);
    while (ok) {
        DWORD read = 0;
        BOOL complete =
            ReadFile(pipe, chunk.data(), static_cast<DWORD>(chunk.size() * sizeof(wchar_t)), &read, nullptr);
        answer.append(chunk.data(), read / sizeof(wchar_t));
        if (complete) break;
        ok = GetLastError() == ERROR_MORE_DATA;
    }
    CloseHandle(pipe);
    // An empty answer has no flag character. For example, "0unknown" gives succeeded false and
    // reply "unknown".
    if (!ok || answer.empty()) return false;
    *succeeded = answer[0] == L'1';
    *reply = answer.substr(1);
    return true;
}

std::vector<DWORD> FindSimulatorProcesses() {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // Each process costs one WaitNamedPipeW call with a 1 ms timeout.
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // A busy pipe exists as well; only a missing one fails with another error.
        if (WaitNamedPipeW(SimControlPipeName(entry.th32ProcessID).c_str(), 1) || GetLastError() == ERROR_SEM_TIMEOUT)
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}
