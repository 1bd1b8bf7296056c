#include "ui/windows/UnappliedChanges.h"

CUnappliedChanges::Device* CUnappliedChanges::Of(DeviceKind kind) {
    return kind >= kMouseDevice && kind <= kPadDevice ? &m_devices[kind - kMouseDevice] : nullptr;
}

const CUnappliedChanges::Device* CUnappliedChanges::Of(DeviceKind kind) const {
    return kind >= kMouseDevice && kind <= kPadDevice ? &m_devices[kind - kMouseDevice] : nullptr;
}

void CUnappliedChanges::Edited(DeviceKind kind, DWORD flags) {
    Device* device = Of(kind);
    if (!device) return;
    ++device->edits;
    device->uncoveredFlags |= flags;
}

void CUnappliedChanges::Requested(DeviceKind kind, DWORD flags, bool wholeProfile, uint32_t profileId,
                                  const std::wstring& profileName) {
    Device* device = Of(kind);
    if (!device) return;
    // A request writes the parts it names from a copy of the profile taken now: the edits so far are in it
    // when it names every part they need; otherwise the parts it names are off the list of what they need.
    if (wholeProfile || (device->uncoveredFlags & ~flags) == 0) {
        device->requested = device->edits;
        device->uncoveredFlags = 0;
    } else {
        device->uncoveredFlags &= ~flags;
    }
    if (wholeProfile) {
        device->requestedProfile = profileId;
        device->requestedName = profileName;
    }
}

void CUnappliedChanges::ApplyEnded(DeviceKind kind, bool succeeded, bool threadIdle) {
    Device* device = Of(kind);
    if (!device) return;
    if (!succeeded) device->burstFailed = true;
    if (!threadIdle) return;
    // Every request made so far has run. When one of them failed, what the device holds is not known: it
    // stays marked until a later run of requests all succeed.
    if (device->burstFailed) {
        device->stale = true;
    } else {
        device->stale = false;
        device->written = device->requested;
        if (device->requestedProfile) {
            device->heldProfile = device->requestedProfile;
            device->heldName = device->requestedName;
        }
    }
    device->burstFailed = false;
    device->requestedProfile = 0;
    device->requestedName.clear();
}

bool CUnappliedChanges::Changed(DeviceKind kind, uint32_t currentProfileId) const {
    const Device* device = Of(kind);
    if (!device) return false;
    if (device->stale || device->written != device->edits) return true;
    return device->heldProfile && device->heldProfile != currentProfileId;
}

uint32_t CUnappliedChanges::HeldProfileId(DeviceKind kind) const {
    const Device* device = Of(kind);
    return device ? device->heldProfile : 0;
}

const std::wstring& CUnappliedChanges::HeldProfileName(DeviceKind kind) const {
    static const std::wstring kNone;
    const Device* device = Of(kind);
    return device ? device->heldName : kNone;
}
