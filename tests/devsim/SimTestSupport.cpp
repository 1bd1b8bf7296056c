/*
 * Builds the simulator setups the tests share. The configuration starts from the built-in one,
 * sets a distinct password for each device, enables the second keyboard, and sends state and trace
 * into a temporary folder. Each simulator gets its own pipe name and collects the device changes
 * it announces. Further helpers open the mouse, read the trace without time stamps, poll for a
 * trace line and build zero-padded reports.
 */
#include "SimTestSupport.h"

#include "devsim/SimText.h"

namespace simtest {

SimConfig TestConfig(const testsupport::TempFolder& folder) {
    SimConfig config = BuiltInSimConfig();
    config[SimDeviceKind::Mouse].password = {0x11, 0x22, 0x33, 0x44};
    config[SimDeviceKind::Keyboard].password = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    config[SimDeviceKind::Keyboard2].present = true;
    config[SimDeviceKind::Keyboard2].pid = 0x0020;
    config[SimDeviceKind::Pad].password = {0x5A, 0xA5};
    config.stateFolder = folder.path();
    config.tracePath = folder.file(L"trace.txt");
    config.origin = L"test";
    return config;
}

TestSimulator::TestSimulator(const SimConfig& config) {
    // The process id plus a per-process counter gives each simulator its own pipe name, both
    // within this process and against other test processes running at the same time;
    // InterlockedIncrement keeps the count unique across threads.
    static LONG counter = 0;
    SimHost host{
        L"", Format(L"\\\\.\\pipe\\tessel-devsim-test-%lu-%ld", GetCurrentProcessId(), InterlockedIncrement(&counter)),
        [this](const SimDeviceChange& change) { announced.push_back(change); }};
    m_simulator = std::make_unique<Simulator>(host);
    m_simulator->Reset(config);
}

HANDLE OpenMouse(Simulator& sim, HidAcceptFn accept, DWORD access, DWORD flags) {
    return sim.Open(0xFF00, 1, L"VID_258a&PID_1007", accept, access, flags);
}

// Each line drops everything up to its first space, the time stamp; a line without a space is kept
// whole, and a final newline adds no empty line.
std::vector<std::string> TraceLines(const std::wstring& path) {
    std::string text = testsupport::ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t space = line.find(' ');
        lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
        start = end + 1;
    }
    return lines;
}

// Polls 200 times, 10 ms apart, rereading the whole file each time, so it gives up after about two
// seconds.
bool WaitForTraceLine(const std::wstring& path, const std::string& line) {
    for (int i = 0; i < 200; ++i) {
        for (const auto& traced : TraceLines(path))
            if (traced == line) return true;
        Sleep(10);
    }
    return false;
}

// The head is cut if it is longer than length, because resize also shrinks the vector.
std::vector<uint8_t> Report(std::initializer_list<uint8_t> head, size_t length) {
    std::vector<uint8_t> report(head);
    report.resize(length, 0);
    return report;
}

} // namespace simtest
