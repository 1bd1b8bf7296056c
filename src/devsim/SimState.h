#pragma once
// Device memory that persists across runs: one file per device in the state folder
// ("devsim-mouse.state", ...), holding the device's memory blocks by name. Files are written whole
// (temporary file, flush, replace) by a background writer, so exchanges never wait on the disk; a broken
// or foreign file is ignored and the device starts with its factory memory. The writer waits until the
// devices have been left alone for a moment (a burst of exchanges such as an apply is written once, after
// it): its file writes and flushes would otherwise lie between the exchanges and slow them down.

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
    // Queues the newest memory of a device for the writer, which writes it once no change has come for
    // kQuietMs (at the latest kLongestWaitMs after the first change it holds).
    void Schedule(SimDeviceKind kind, SimBytes data);
    static constexpr DWORD kQuietMs = 150;
    static constexpr ULONGLONG kLongestWaitMs = 2000;
    // Writes everything queued, now, on the calling thread.
    void Flush();
    // At process exit, when other threads may have died holding a lock: writes only if no lock is held.
    void FlushAtExit();

private:
    static DWORD WINAPI WriterThread(void* self);
    // Returns once no change has been scheduled for kQuietMs, kLongestWaitMs have passed, or the store stops.
    void WaitForQuiet();
    void WriteTaken(std::map<std::wstring, SimBytes>& taken);

    SRWLOCK m_queueLock = SRWLOCK_INIT;
    CRITICAL_SECTION m_writeLock; // one writer at a time, so an older snapshot never lands last
    std::wstring m_folder;
    std::map<std::wstring, SimBytes> m_queue; // file path -> newest bytes
    ULONGLONG m_lastChange = 0;               // GetTickCount64 of the newest Schedule
    HANDLE m_wake = nullptr;
    HANDLE m_thread = nullptr;    // the newest writer, which may have ended
    bool m_writerRunning = false; // a writer takes what is queued (guarded by m_queueLock)
    volatile LONG m_stop = 0;
};
