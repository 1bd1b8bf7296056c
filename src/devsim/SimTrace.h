#pragma once
// The exchange trace: when a file is named, every exchange is appended as one line
//   <ms since simulator start> <device> <interface> <op> <ok|err=N> <report bytes as hex pairs>
// with op set, get, read, open or close. The file is opened for each line, so a reader may truncate or
// delete it at any time. Opening costs about a millisecond under Wine; kept open instead (for benchmarks),
// a line costs a few microseconds, and readers clear the file with Clear (the "trace clear" command)
// rather than by deleting it.

#include <string>

#include "devsim/SimTypes.h"

class SimTrace {
public:
    SimTrace();
    ~SimTrace();
    SimTrace(const SimTrace&) = delete;
    SimTrace& operator=(const SimTrace&) = delete;
    // Names the file (empty: no trace) and restarts the clock.
    void Open(const std::wstring& path, bool keepOpen = false);
    // Empties the file.
    void Clear();
    bool enabled() const { return !m_path.empty(); }
    const std::wstring& path() const { return m_path; }
    uint64_t ElapsedMs() const;
    // `error` 0 writes "ok".
    void Line(SimDeviceKind device, SimRole role, const char* op, DWORD error, const uint8_t* bytes = nullptr,
              size_t length = 0);

    static std::string FormatLine(uint64_t ms, SimDeviceKind device, SimRole role, const char* op, DWORD error,
                                  const uint8_t* bytes, size_t length);

private:
    void CloseFile();

    std::wstring m_path;
    bool m_keepOpen = false;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    LARGE_INTEGER m_start{};
    LARGE_INTEGER m_frequency{};
};
