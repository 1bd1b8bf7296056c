/*
 * Guards one handle with an SRW lock and a condition variable. The reader brackets each read with
 * BeginRead and EndRead, while the owner's Set and Close clear the handle under the lock and wait
 * out a busy reader before closing it.
 */
#include "device/hid/SharedReadHandle.h"

void SharedReadHandle::Set(HANDLE handle, HANDLE wakeEvent) {
    Close(wakeEvent);
    AcquireSRWLockExclusive(&m_lock);
    m_handle = handle;
    ReleaseSRWLockExclusive(&m_lock);
}

HANDLE SharedReadHandle::Get() const {
    AcquireSRWLockShared(&m_lock);
    HANDLE handle = m_handle;
    ReleaseSRWLockShared(&m_lock);
    return handle;
}

void SharedReadHandle::Close(HANDLE wakeEvent) {
    AcquireSRWLockExclusive(&m_lock);
    HANDLE handle = m_handle;
    m_handle = nullptr;
    // The handle is already null here, so the reader's next BeginRead finds nothing. The loop
    // signals the wake event again and waits up to 50 ms per round until EndRead clears m_busy.
    while (m_busy) {
        if (wakeEvent) SetEvent(wakeEvent);
        SleepConditionVariableSRW(&m_readEnded, &m_lock, 50, 0);
    }
    ReleaseSRWLockExclusive(&m_lock);
    // CloseHandle runs after the lock is released, once no read can still be using the handle.
    if (handle) CloseHandle(handle);
}

HANDLE SharedReadHandle::BeginRead() {
    AcquireSRWLockExclusive(&m_lock);
    HANDLE handle = m_handle;
    // A null handle leaves m_busy false, so Close never waits on a reader that got nothing.
    if (handle) m_busy = true;
    ReleaseSRWLockExclusive(&m_lock);
    return handle;
}

void SharedReadHandle::EndRead() {
    AcquireSRWLockExclusive(&m_lock);
    m_busy = false;
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_readEnded);
}
