#pragma once
// The simulated devices and the roles of their HID interfaces, with the names the trace, the state
// files and the control commands use.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

enum class SimDeviceKind { Mouse, Keyboard, Keyboard2, Pad, Monitor };
inline constexpr int kSimDeviceKindCount = 5;

// The interface a handle was opened on.
enum class SimRole { Cmd, Data, Notify, Device, Matrix, General, Monitor };

// "mouse", "kb", "kb2", "pad", "kbmon".
const wchar_t* SimDeviceName(SimDeviceKind kind);
bool SimDeviceKindFromName(const std::wstring& name, SimDeviceKind* kind);
// "cmd", "data", "notify", "device", "matrix", "general", "monitor".
const wchar_t* SimRoleName(SimRole role);
// Input-only interfaces: their reports are read with ReadFile.
bool SimRoleIsInput(SimRole role);

// One HID interface of a device: its collection and report lengths (report id included, 0 for none).
struct SimInterface {
    SimRole role;
    int usagePage;
    int usage;
    int inputLength;
    int outputLength;
    int featureLength;
};

using SimBytes = std::vector<uint8_t>;
