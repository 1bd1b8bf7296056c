#pragma once
// When a linked program's window comes to the front, its profile becomes current; when no linked program
// is in front any more, the profile that was current before comes back. This decides which switch is
// due, from what is in front and since when; it knows no windows or clocks, so the rules are tested
// directly:
// - a front window that does not stay kSettleMs switches nothing (a program flashing past);
// - while the program's own window is in front nothing switches (the user is at work in it);
// - a profile that is current and was the last one switched to is not switched to (applied) again.

#include <cstdint>

class CFollowDecider {
public:
    static constexpr uint32_t kSettleMs = 250;

    // The window in front changed at `nowMs`: the profile linked to its program (0 for a program without a
    // link, or no window), or the program's own window.
    void OnFront(uint64_t nowMs, uint32_t linkedProfile, bool ownWindow);
    // Whether a decision waits, and from when it is due.
    bool Pending() const { return m_pending; }
    uint64_t DueAt() const { return m_since + kSettleMs; }
    // At or after DueAt: the profile to make current and apply, or 0 for nothing. `currentProfile` is the
    // current profile's id now.
    uint32_t Decide(uint64_t nowMs, uint32_t currentProfile);
    // The profile is gone (deleted): it is never switched back to.
    void Forget(uint32_t profileId);
    // Whether a linked program's profile holds now (the earlier profile waits to come back).
    bool Following() const { return m_before != 0; }

private:
    bool m_pending = false;
    uint64_t m_since = 0;
    uint32_t m_front = 0;
    bool m_own = false;
    uint32_t m_before = 0;       // the profile current before the first switch; 0 while not following
    uint32_t m_lastSwitched = 0; // the profile of the last switch
};
