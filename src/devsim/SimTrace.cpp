/*
 * Appends one text line per exchange to a named file, timed against a performance-counter clock
 * that Open restarts. Line formats through FormatLine and then either opens the file for that line
 * alone or keeps the handle between lines. Clear and Open close any kept handle first.
 */
#include "devsim/SimTrace.h"

#include <cstdio>

#include "devsim/SimText.h"

namespace {
std::string Narrow(const wchar_t* text) {
    std::string out;
    // Each UTF-16 unit keeps only its low byte, which is enough for the ASCII device names, role
    // names and hex text.
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}
} // namespace

SimTrace::SimTrace() {
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_start);
}

SimTrace::~SimTrace() {
    CloseFile();
}

void SimTrace::CloseFile() {
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

void SimTrace::Open(const std::wstring& path, bool keepOpen) {
    CloseFile();
    m_path = path;
    m_keepOpen = keepOpen;
    QueryPerformanceCounter(&m_start);
}

void SimTrace::Clear() {
    // A kept handle is closed first, and the next Line reopens the file and appends from its new,
    // empty end.
    CloseFile();
    if (m_path.empty()) return;
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

uint64_t SimTrace::ElapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // The value is ticks times 1000 divided by the counter frequency: 25,000,000 ticks at
    // 10,000,000 per second give 2500 ms.
    return static_cast<uint64_t>((now.QuadPart - m_start.QuadPart) * 1000 / m_frequency.QuadPart);
}

std::string SimTrace::FormatLine(uint64_t ms, SimDeviceKind device, SimRole role, const char* op, DWORD error,
                                 const uint8_t* bytes, size_t length) {
    char head[96];
    if (error)
        snprintf(head, sizeof head, "%llu %s %s %s err=%lu", static_cast<unsigned long long>(ms),
                 Narrow(SimDeviceName(device)).c_str(), Narrow(SimRoleName(role)).c_str(), op, error);
    else
        snprintf(head, sizeof head, "%llu %s %s %s ok", static_cast<unsigned long long>(ms),
                 Narrow(SimDeviceName(device)).c_str(), Narrow(SimRoleName(role)).c_str(), op);
    // A line reads like "2500 mouse cmd set ok 07 02", or "2500 kb data get err=1167 07" when the
    // request failed.
    std::string line = head;
    if (length) {
        line += ' ';
        line += Narrow(HexPairs(bytes, length).c_str());
    }
    line += '\n';
    return line;
}

void SimTrace::Line(SimDeviceKind device, SimRole role, const char* op, DWORD error, const uint8_t* bytes,
                    size_t length) {
    if (m_path.empty()) return;
    std::string line = FormatLine(ElapsedMs(), device, role, op, error, bytes, length);
    // OPEN_ALWAYS recreates the file if a reader deleted it, and the sharing flags let readers
    // truncate or delete it while it is open.
    if (m_file == INVALID_HANDLE_VALUE)
        m_file = CreateFileW(m_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    if (!m_keepOpen) CloseFile();
}
