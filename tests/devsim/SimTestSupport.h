#pragma once
// Helpers of the simulator tests: a simulator with a known device set in a temporary folder, acceptance
// functions by report length, and the trace without its time stamps.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "devsim/Simulator.h"
#include "support/TestSupport.h"

namespace simtest {

// Accepts the interface whose feature (or input) report has N bytes.
template <int N> int AcceptFeature(int, int, int, int featureLength) {
    return featureLength == N;
}
template <int N> int AcceptInput(int, int inputLength, int, int) {
    return inputLength == N;
}

// All five devices with distinct passwords, state and trace in `folder`:
// mouse VID_258A&PID_1007 password 11 22 33 44 sensor code 2; kb and kbmon VID_258A&PID_0016, kb password
// a1 a2 a3 a4 a5 a6; kb2 VID_258A&PID_0020; pad VID_258A&PID_1010 password 5a a5.
SimConfig TestConfig(const testsupport::TempFolder& folder);

// A simulator on its own pipe names, recording what it announces.
class TestSimulator {
public:
    explicit TestSimulator(const SimConfig& config);
    Simulator& operator*() { return *m_simulator; }
    Simulator* operator->() { return m_simulator.get(); }
    std::vector<SimDeviceChange> announced;

private:
    std::unique_ptr<Simulator> m_simulator;
};

// Opens an interface of the simulator: usage page 0xFF00 (12 for the monitor) and usage 1.
HANDLE OpenMouse(Simulator& sim, HidAcceptFn accept, DWORD access = 0, DWORD flags = FILE_FLAG_OVERLAPPED);

// The trace lines without their time stamps ("mouse cmd set ok 05 01 00 00 00 00").
std::vector<std::string> TraceLines(const std::wstring& path);
// Waits up to two seconds for a trace line to appear (the watcher thread reports closes).
bool WaitForTraceLine(const std::wstring& path, const std::string& line);

// A report of `length` bytes starting with the given bytes, zero-filled.
std::vector<uint8_t> Report(std::initializer_list<uint8_t> head, size_t length);

} // namespace simtest
