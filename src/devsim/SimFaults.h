#pragma once
// Faults injected into one simulated device: the next exchanges fail with an error, every exchange
// answers late, the next replies are garbage or cut short. Replies keep their report id in byte 0;
// garbage comes from a fixed-seed generator so that runs repeat.

#include <string>

#include "devsim/SimTypes.h"

class SimNoise {
public:
    void Reseed() { m_state = 0x2545F491u; }
    uint8_t Next();

private:
    uint32_t m_state = 0x2545F491u;
};

struct SimFaults {
    int failCount = 0; // feature exchanges still to fail
    DWORD failError = 0;
    DWORD delayMs = 0;    // every feature exchange waits this long first
    int garbageCount = 0; // replies and input reports still to scramble
    int shortCount = 0;   // replies and input reports still to cut short

    // Consumes one failure: true with the error to answer.
    bool TakeFailure(DWORD* error);
    // Applies a pending garbage or short fault to a reply of `length` bytes; returns the length that is
    // delivered (input reports may come shorter; a short feature reply is zero behind its first half).
    int Spoil(uint8_t* reply, int length, bool canShorten, SimNoise& noise);
    std::wstring Summary() const;
};
