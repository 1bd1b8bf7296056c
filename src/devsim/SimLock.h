#pragma once
// Exclusive hold of a slim reader/writer lock that can be let go for a while (an injected delay).

#include <windows.h>

class SimExclusiveLock {
public:
    explicit SimExclusiveLock(SRWLOCK& lock) : m_lock(lock) { Acquire(); }
    ~SimExclusiveLock() {
        if (m_held) ReleaseSRWLockExclusive(&m_lock);
    }
    SimExclusiveLock(const SimExclusiveLock&) = delete;
    SimExclusiveLock& operator=(const SimExclusiveLock&) = delete;
    void Acquire() {
        AcquireSRWLockExclusive(&m_lock);
        m_held = true;
    }
    void Release() {
        m_held = false;
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK& m_lock;
    bool m_held = false;
};
