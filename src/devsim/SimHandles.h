#pragma once
// The handles the simulator hands out. Each is the client end of a private message-mode named pipe whose
// server end the simulator keeps: the program can close it with CloseHandle and read input reports from
// it with overlapped ReadFile, exactly as from a HID device handle. A watcher thread notices when the
// program closes a handle (the server end's pending read breaks) and reports it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devsim/SimTypes.h"

struct SimHandle {
    HANDLE client = nullptr; // what the program holds
    HANDLE server = nullptr;
    SimDeviceKind device = SimDeviceKind::Mouse;
    SimRole role = SimRole::Cmd;
    uint64_t connection = 0; // the device's connection the handle was opened on
    bool closed = false;
    OVERLAPPED watch{};
    uint8_t watchBuffer[64] = {};
};
using SimHandlePtr = std::shared_ptr<SimHandle>;

class SimHandleTable {
public:
    using ClosedFn = std::function<void(const SimHandle& handle)>;
    static constexpr size_t kMaxOpen = 60;

    // `pipePrefix` makes the pipe names unique to one simulator; `onClosed` runs on the watcher thread.
    SimHandleTable(std::wstring pipePrefix, ClosedFn onClosed);
    ~SimHandleTable();
    SimHandleTable(const SimHandleTable&) = delete;
    SimHandleTable& operator=(const SimHandleTable&) = delete;

    // A new handle; null with the last error set when the pipe cannot be made or too many are open.
    // `desiredAccess` without read rights gives a handle that cannot be read, like a device opened so;
    // `flags` may hold FILE_FLAG_OVERLAPPED.
    SimHandlePtr Create(SimDeviceKind device, SimRole role, uint64_t connection, DWORD desiredAccess, DWORD flags);
    SimHandlePtr Find(HANDLE client) const;
    std::vector<SimHandlePtr> Snapshot() const;

    // Queues an input report for the handle's reader; false when the handle is closed or its queue full.
    bool Deliver(const SimHandle& handle, const uint8_t* report, int length);
    // Ends the reads the program has pending on the handle, as a vanished device does.
    void CancelReads(const SimHandle& handle);

private:
    static DWORD WINAPI WatcherThread(void* self);
    void Watch();
    // Collects a completed watch read and starts the next; false when the client end is gone.
    static bool Rearm(SimHandle& handle);
    void Retire(const SimHandlePtr& handle);

    std::wstring m_pipePrefix;
    ClosedFn m_onClosed;
    mutable SRWLOCK m_lock = SRWLOCK_INIT; // the maps
    SRWLOCK m_ioLock = SRWLOCK_INIT;       // writes to server ends against their closing
    std::map<HANDLE, SimHandlePtr> m_byClient;
    std::vector<SimHandlePtr> m_watched;
    unsigned long m_counter = 0;
    HANDLE m_wake = nullptr;
    HANDLE m_thread = nullptr;
    volatile LONG m_stop = 0;
};
