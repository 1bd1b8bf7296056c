#pragma once
// A device handle that one thread reads with overlapped reads while another thread opens and closes it.
// The reading thread marks the handle busy for the length of one read; closing takes the handle out of
// its reach, wakes a pending read and waits until the reader has let go, so no read ever runs on a
// closed (or recycled) handle and every handle is closed exactly once.

#include <windows.h>

class SharedReadHandle {
public:
    SharedReadHandle() = default;
    SharedReadHandle(const SharedReadHandle&) = delete;
    SharedReadHandle& operator=(const SharedReadHandle&) = delete;
    ~SharedReadHandle() { Close(nullptr); }

    // Owner: makes `handle` the one to read (an open handle is closed first, see Close).
    void Set(HANDLE handle, HANDLE wakeEvent);
    // Owner: the current handle, or null.
    HANDLE Get() const;
    // Owner: closes the handle when open. While the reader holds it, `wakeEvent` is signalled (again every
    // 50 ms) until the reader has ended its read; the reader treats the event as "look again".
    void Close(HANDLE wakeEvent);

    // Reader: the handle to read with, now marked busy, or null (nothing marked).
    HANDLE BeginRead();
    // Reader: the read started by BeginRead is over; the handle is no longer touched.
    void EndRead();

private:
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_readEnded = CONDITION_VARIABLE_INIT;
    HANDLE m_handle = nullptr;
    bool m_busy = false;
};
