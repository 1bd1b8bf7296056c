/*
 * Maps device kinds and interface roles to the short names used in traces, state files and
 * commands.
 */
#include "devsim/SimTypes.h"

namespace {
// The array is indexed by the SimDeviceKind value, so its order must follow the enum.
const wchar_t* const kDeviceNames[kSimDeviceKindCount] = {L"mouse", L"kb", L"kb2", L"pad", L"kbmon"};
}

const wchar_t* SimDeviceName(SimDeviceKind kind) {
    return kDeviceNames[static_cast<int>(kind)];
}

bool SimDeviceKindFromName(const std::wstring& name, SimDeviceKind* kind) {
    for (int i = 0; i < kSimDeviceKindCount; ++i) {
        // The match is exact and case-sensitive, and a miss leaves *kind unchanged.
        if (name == kDeviceNames[i]) {
            *kind = static_cast<SimDeviceKind>(i);
            return true;
        }
    }
    return false;
}

const wchar_t* SimRoleName(SimRole role) {
    switch (role) {
    case SimRole::Cmd:
        return L"cmd";
    case SimRole::Data:
        return L"data";
    case SimRole::Notify:
        return L"notify";
    case SimRole::Device:
        return L"device";
    case SimRole::Matrix:
        return L"matrix";
    case SimRole::General:
        return L"general";
    case SimRole::Monitor:
        return L"monitor";
    }
    // This is reached only for a value outside the enum.
    return L"?";
}

bool SimRoleIsInput(SimRole role) {
    return role == SimRole::Notify || role == SimRole::Monitor;
}
