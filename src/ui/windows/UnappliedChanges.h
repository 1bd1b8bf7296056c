#pragma once
// CUnappliedChanges: what the window knows of each device's contents in this run — whether the user made
// edits that have not reached it yet, and which profile was last written to it whole. Kept on the window
// thread: the pages' edits, the window's requests and the ends of the device threads' applies are told to it
// in the order they happen there.
//
// An edit counts as written once a request made after it, naming the apply flags the edit needs, has ended
// with the device's thread idle and no failure reported since. Requests that the thread has not taken yet
// merge, so the window cannot pair an end with its request; it waits for the thread to be idle instead
// (every request made so far has then run). An end that reports a failure (or an absent device) keeps
// the mark until a later run of requests all succeed. A device whose last whole write was another profile than the
// current one is marked too: the apply button would write it.

#include <windows.h>

#include <cstdint>
#include <string>

#include "device/hid/DeviceKind.h"

class CUnappliedChanges {
public:
    // The user stored an edit for `kind` that an apply with `flags` writes.
    void Edited(DeviceKind kind, DWORD flags);
    // The window asked `kind`'s thread to write `flags` of the current profile; `wholeProfile` for a write of
    // every part (the apply button, a profile switch): `profileId` and `profileName` are then what the
    // device holds once it succeeds.
    void Requested(DeviceKind kind, DWORD flags, bool wholeProfile = false, uint32_t profileId = 0,
                   const std::wstring& profileName = {});
    // An apply of `kind` ended; `threadIdle` when nothing else waits or runs on its thread now.
    void ApplyEnded(DeviceKind kind, bool succeeded, bool threadIdle);

    // Edits not yet written, or the device holds another profile than `currentProfileId` (0: none).
    bool Changed(DeviceKind kind, uint32_t currentProfileId) const;
    // The profile last written whole in this run (id 0 and an empty name before the first).
    uint32_t HeldProfileId(DeviceKind kind) const;
    const std::wstring& HeldProfileName(DeviceKind kind) const;

private:
    struct Device {
        uint64_t edits = 0;            // edits made so far
        uint64_t requested = 0;        // the edits the requests made so far carry
        uint64_t written = 0;          // the edits the device holds
        DWORD uncoveredFlags = 0;      // what the edits after `requested` need written
        bool burstFailed = false;      // an end reported a failure since the thread was last idle
        bool stale = false;            // the requests up to the thread's last idle time did not all succeed
        uint32_t requestedProfile = 0; // the profile a whole write asked for, until it ends
        std::wstring requestedName;
        uint32_t heldProfile = 0;
        std::wstring heldName;
    };
    Device* Of(DeviceKind kind);
    const Device* Of(DeviceKind kind) const;

    Device m_devices[3];
};
