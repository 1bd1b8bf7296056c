#pragma once
// Taking an apply's snapshot on the window thread: the profile as it is now and what the device apply
// needs besides — the levels and debounce the mouse reported, the current sensor and its description, and
// copies of the macros and bullets the profile's keys use.

#include <windows.h>

#include <memory>

class CHidDev;
struct ApplySnapshot;
struct ProfileRecord;

// Null when there is no profile.
std::unique_ptr<ApplySnapshot> TakeApplySnapshot(const ProfileRecord* profile);
// The snapshot a request of `model` with `flags` writes. A rewrite from scratch asked for on the model
// (m_bReset) goes into it, and the request takes it over when it will write the device (`willWrite`: the
// device is there, or GoWithNoDev goes on without it) with flags that rewrite (see ConsumesReset).
std::unique_ptr<ApplySnapshot> TakeRequestSnapshot(const ProfileRecord* profile, CHidDev* model, DWORD flags,
                                                   bool willWrite);
