#pragma once
// Device memory that persists across runs: one file per device in the state folder
// ("devsim-mouse.state", ...), holding the device's memory blocks by name. Files are written whole
// (temporary file, flush, replace) by a background writer, so exchanges never wait on the disk; a broken
// or foreign file is ignored and the device starts with its factory memory.

#include <map>
#include <string>

#include "devsim/SimDevice.h"

// File layout: "TDSS", version 1, device kind, block count (32-bit little-endian each), then per block:
// 16-bit name length in characters, the name in UTF-16LE, 32-bit size, the bytes.
SimBytes SerializeDeviceMemory(const SimDevice& device);
// Copies the blocks the device knows (same name and size; the keyboard creates its LED chunks) into it.
// False, with the device untouched, when the data is not a state file of this device kind.
bool RestoreDeviceMemory(const SimBytes& data, SimDevice* device);

class SimStateStore {
public:
    SimStateStore();
    ~SimStateStore();
    SimStateStore(const SimStateStore&) = delete;
    SimStateStore& operator=(const SimStateStore&) = delete;

    // Pending writes go to the old folder first.
    void SetFolder(const std::wstring& folderWithBackslash);
    const std::wstring& folder() const { return m_folder; }
    std::wstring FileFor(SimDeviceKind kind) const;
    bool Read(SimDeviceKind kind, SimBytes* data) const;
    // Queues the newest memory of a device for the writer.
    void Schedule(SimDeviceKind kind, SimBytes data);
    // Writes everything queued, now, on the calling thread.
    void Flush();
    // At process exit, when other threads may have died holding a lock: writes only if no lock is held.
    void FlushAtExit();

private:
    static DWORD WINAPI WriterThread(void* self);
    void WriteTaken(std::map<std::wstring, SimBytes>& taken);

    SRWLOCK m_queueLock = SRWLOCK_INIT;
    CRITICAL_SECTION m_writeLock; // one writer at a time, so an older snapshot never lands last
    std::wstring m_folder;
    std::map<std::wstring, SimBytes> m_queue; // file path -> newest bytes
    HANDLE m_wake = nullptr;
    HANDLE m_thread = nullptr;
    volatile LONG m_stop = 0;
};
