#pragma once
// While a ScopedFineTimer lives, the system's timer runs at 1 ms. The devices' protocols sleep 10 to 80 ms
// between commands, dozens of times in a search or an apply; at Windows' default 15.6 ms tick each such
// sleep would be rounded up to the next tick, adding up to a quarter of a second to a search.

class ScopedFineTimer {
public:
    ScopedFineTimer();
    ~ScopedFineTimer();
    ScopedFineTimer(const ScopedFineTimer&) = delete;
    ScopedFineTimer& operator=(const ScopedFineTimer&) = delete;

private:
    bool m_bActive = false;
};
