/*
 * Hands out simulated device handles and notices when the program closes them. Each handle is the
 * client end of a single-instance message pipe whose server end the table keeps. Create makes the
 * pipe, connects both ends, removes read access when asked, and starts a watch read on the server
 * end. A watcher thread, started by the first Create, waits on every watch event plus a wake
 * event; when a watch read fails for a reason other than a write or cancel, it retires the handle
 * and runs the callback. m_lock guards the maps, and m_ioLock keeps Deliver and CancelReads off a
 * server end that Retire is closing.
 */
#include "devsim/SimHandles.h"

#include <algorithm>

#include "devsim/SimText.h"

namespace {

// The in and out buffer of each handle's pipe, in bytes; it bounds how many input reports can wait
// unread before Deliver's write can no longer finish at once.
constexpr DWORD kPipeBuffer = 4096;

bool GrantsRead(DWORD desiredAccess) {
    // Any one of these bits is taken as granting read access.
    return desiredAccess & (GENERIC_READ | GENERIC_ALL | MAXIMUM_ALLOWED | FILE_READ_DATA);
}

// Waits for an overlapped operation that should finish at once; cancels it when it does not.
bool FinishNow(HANDLE file, OVERLAPPED* overlapped) {
    DWORD transferred = 0;
    // If the event is not yet signalled, the operation is cancelled, and the blocking result call
    // waits for the cancel so the OVERLAPPED can be released.
    if (WaitForSingleObject(overlapped->hEvent, 0) != WAIT_OBJECT_0) CancelIoEx(file, overlapped);
    return GetOverlappedResult(file, overlapped, &transferred, TRUE);
}

} // namespace

SimHandleTable::SimHandleTable(std::wstring pipePrefix, ClosedFn onClosed)
    : m_pipePrefix(std::move(pipePrefix)), m_onClosed(std::move(onClosed)) {
    // Auto-reset: each SetEvent makes the watcher rebuild its wait list once.
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

SimHandleTable::~SimHandleTable() {
    if (m_thread) {
        // The stop flag is set before the wake, so the watcher sees it as soon as it wakes.
        InterlockedExchange(&m_stop, 1);
        SetEvent(m_wake);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    // Runs after the watcher has ended, so no other thread touches these entries; each pending
    // watch read is cancelled and awaited before its handles are closed.
    for (auto& handle : m_watched) {
        CancelIoEx(handle->server, &handle->watch);
        DWORD transferred;
        GetOverlappedResult(handle->server, &handle->watch, &transferred, TRUE);
        CloseHandle(handle->server);
        CloseHandle(handle->watch.hEvent);
    }
    CloseHandle(m_wake);
}

SimHandlePtr SimHandleTable::Create(SimDeviceKind device, SimRole role, uint64_t connection, DWORD desiredAccess,
                                    DWORD flags) {
    AcquireSRWLockExclusive(&m_lock);
    // The count check and the name counter are under the lock, and pipe creation is outside it.
    // The counter advances even when the table is full, so no name is reused; for example, prefix
    // P with counter 3 gives "P-3".
    bool full = m_watched.size() >= kMaxOpen;
    std::wstring name = m_pipePrefix + Format(L"-%lu", ++m_counter);
    ReleaseSRWLockExclusive(&m_lock);
    if (full) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return nullptr;
    }

    auto handle = std::make_shared<SimHandle>();
    handle->device = device;
    handle->role = role;
    handle->connection = connection;
    handle->server =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                         kPipeBuffer, kPipeBuffer, 0, nullptr);
    if (handle->server == INVALID_HANDLE_VALUE) return nullptr;
    HANDLE client = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                flags & FILE_FLAG_OVERLAPPED, nullptr);
    // Keeps CreateFileW's error in case the open failed.
    DWORD error = GetLastError();
    OVERLAPPED connect{};
    connect.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool ok = client != INVALID_HANDLE_VALUE;
    if (ok && !ConnectNamedPipe(handle->server, &connect)) {
        error = GetLastError();
        // The client is already open, so the connect should complete at once; FinishNow does not
        // wait for it.
        ok = error == ERROR_PIPE_CONNECTED || (error == ERROR_IO_PENDING && FinishNow(handle->server, &connect));
    }
    CloseHandle(connect.hEvent);
    DWORD mode = PIPE_READMODE_MESSAGE;
    // Message mode, so each report written by Deliver comes out as one read on the client.
    ok = ok && SetNamedPipeHandleState(client, &mode, nullptr, nullptr);
    if (ok && SimRoleIsInput(role) && !GrantsRead(desiredAccess)) {
        // Reopened without read access, as the device's handle would be.
        HANDLE reduced = nullptr;
        // The duplicate holds only SYNCHRONIZE and FILE_READ_ATTRIBUTES, so it lacks the read
        // right and a ReadFile on it is refused.
        ok = DuplicateHandle(GetCurrentProcess(), client, GetCurrentProcess(), &reduced,
                             SYNCHRONIZE | FILE_READ_ATTRIBUTES, FALSE, 0);
        CloseHandle(client);
        client = ok ? reduced : INVALID_HANDLE_VALUE;
    }
    handle->watch.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The watch read on the server end stays pending while the client lives. It completes when the
    // program writes and fails once the client end is closed, which is how the watcher notices a
    // close.
    if (ok && !ReadFile(handle->server, handle->watchBuffer, sizeof handle->watchBuffer, nullptr, &handle->watch)) {
        error = GetLastError();
        ok = error == ERROR_IO_PENDING || error == ERROR_MORE_DATA;
    }
    if (!ok) {
        if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
        CloseHandle(handle->server);
        CloseHandle(handle->watch.hEvent);
        // Falls back to ERROR_GEN_FAILURE when no specific error was caught.
        SetLastError(error ? error : ERROR_GEN_FAILURE);
        return nullptr;
    }
    handle->client = client;

    AcquireSRWLockExclusive(&m_lock);
    // A value the program closed and got again replaces the old entry, whose close is still on its way.
    m_byClient[client] = handle;
    m_watched.push_back(handle);
    // The thread is created under the exclusive lock, so it is started only once.
    if (!m_thread) m_thread = CreateThread(nullptr, 0, WatcherThread, this, 0, nullptr);
    ReleaseSRWLockExclusive(&m_lock);
    // Wakes the watcher so its next wait includes the new handle's event.
    SetEvent(m_wake);
    return handle;
}

SimHandlePtr SimHandleTable::Find(HANDLE client) const {
    AcquireSRWLockShared(&m_lock);
    auto found = m_byClient.find(client);
    // The shared_ptr copy keeps the entry alive even if it is retired after the lock is released.
    SimHandlePtr handle = found == m_byClient.end() ? nullptr : found->second;
    ReleaseSRWLockShared(&m_lock);
    return handle;
}

std::vector<SimHandlePtr> SimHandleTable::Snapshot() const {
    AcquireSRWLockShared(&m_lock);
    std::vector<SimHandlePtr> handles = m_watched;
    ReleaseSRWLockShared(&m_lock);
    return handles;
}

bool SimHandleTable::Deliver(const SimHandle& handle, const uint8_t* report, int length) {
    AcquireSRWLockShared(&m_ioLock);
    bool ok = false;
    if (!handle.closed) {
        OVERLAPPED write{};
        write.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A write to the server end becomes one input report read from the client end. FinishNow
        // gives it no wait, so a full pipe buffer cancels the write and returns false.
        ok = WriteFile(handle.server, report, static_cast<DWORD>(length), nullptr, &write);
        if (!ok && GetLastError() == ERROR_IO_PENDING) ok = FinishNow(handle.server, &write);
        CloseHandle(write.hEvent);
    }
    ReleaseSRWLockShared(&m_ioLock);
    return ok;
}

void SimHandleTable::CancelReads(const SimHandle& handle) {
    AcquireSRWLockShared(&m_ioLock);
    // A null OVERLAPPED cancels every pending operation this process has on the program's handle.
    if (!handle.closed) CancelIoEx(handle.client, nullptr);
    ReleaseSRWLockShared(&m_ioLock);
}

bool SimHandleTable::Rearm(SimHandle& handle) {
    for (;;) {
        DWORD transferred = 0;
        // Loops while reads complete at once. For example, with two output reports already
        // buffered, the two ReadFile calls finish at once and the loop goes on until one stays
        // pending.
        if (!GetOverlappedResult(handle.server, &handle.watch, &transferred, FALSE)) {
            DWORD error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE) return true;
            // The thread that opened the handle ended, and the system cancelled the watch it had issued;
            // a device handle outlives the thread that opened it, so the watch is issued again from here.
            if (error != ERROR_MORE_DATA && error != ERROR_OPERATION_ABORTED) return false;
        }
        // The program wrote to the handle (output reports mean nothing to these devices), or the watch
        // has to be issued again.
        if (!ReadFile(handle.server, handle.watchBuffer, sizeof handle.watchBuffer, nullptr, &handle.watch)) {
            DWORD error = GetLastError();
            if (error == ERROR_IO_PENDING) return true;
            if (error != ERROR_MORE_DATA) return false;
        }
    }
}

void SimHandleTable::Retire(const SimHandlePtr& handle) {
    AcquireSRWLockExclusive(&m_lock);
    // The map entry is removed only if it still points at this handle, because a reused client
    // value may already map to a newer one.
    auto found = m_byClient.find(handle->client);
    if (found != m_byClient.end() && found->second == handle) m_byClient.erase(found);
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), handle), m_watched.end());
    ReleaseSRWLockExclusive(&m_lock);
    AcquireSRWLockExclusive(&m_ioLock);
    // Set under the exclusive I/O lock, so no Deliver or CancelReads is using the server end while
    // it closes; the client end belongs to the program and is not closed here.
    handle->closed = true;
    CloseHandle(handle->server);
    CloseHandle(handle->watch.hEvent);
    ReleaseSRWLockExclusive(&m_ioLock);
    // The callback runs after both locks are released.
    if (m_onClosed) m_onClosed(*handle);
}

void SimHandleTable::Watch() {
    while (!m_stop) {
        // The wait list is rebuilt on every pass, with m_wake at index 0, so handles added or
        // retired since the last pass are taken into account.
        std::vector<SimHandlePtr> handles = Snapshot();
        std::vector<HANDLE> events = {m_wake};
        for (auto& handle : handles)
            events.push_back(handle->watch.hEvent);
        DWORD result = WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, INFINITE);
        if (m_stop) break;
        // Index 0, the wake event, or a failed wait leads to a rebuild. Otherwise, for example,
        // WAIT_OBJECT_0 + 3 picks handles[2].
        if (result <= WAIT_OBJECT_0 || result >= WAIT_OBJECT_0 + events.size()) continue;
        SimHandlePtr handle = handles[result - WAIT_OBJECT_0 - 1];
        if (!Rearm(*handle)) Retire(handle);
    }
}

DWORD WINAPI SimHandleTable::WatcherThread(void* self) {
    static_cast<SimHandleTable*>(self)->Watch();
    return 0;
}
