/*
 * Sends diagnostic text either to the debugger output or to the end of Log.txt on the desktop.
 * InitLog chooses between them by DebugLevel and publishes the choice through the WriteLog
 * pointer. Both sinks return at once while DebugLevel is 0. The file sink opens and closes the
 * file for each entry and stamps it with minutes, seconds and milliseconds. The debugger sink adds
 * a fixed tag and cuts the text to fit 512 characters. The hex dumps build text lines and hand
 * each one to WriteLog.
 */
#include "app/Log.h"

#include <windows.h>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/Folders.h"

int DebugLevel;
wchar_t LogFilePath[260];

namespace {

void SystemDebugOutput(const wchar_t* text) { OutputDebugStringW(text); }
DebugOutputFn g_debugOutput = SystemDebugOutput;

constexpr size_t kDebugBufferChars = 512;
constexpr long kLogSizeLimit = 512000;
constexpr size_t kDumpLineChars = 512;

void DebuggerSink(const wchar_t* format, ...) {
    if (DebugLevel == 0) return;
    wchar_t buffer[kDebugBufferChars];
    // The four-character tag leaves 507 characters for the message and one for the terminator.
    wcscpy(buffer, L"QX  ");
    size_t used = wcslen(buffer);
    va_list args;
    va_start(args, format);
    // _vsnwprintf truncates without failing; the last character is kept for the terminator.
    _vsnwprintf(buffer + used, kDebugBufferChars - 1 - used, format, args);
    va_end(args);
    buffer[kDebugBufferChars - 1] = 0;
    g_debugOutput(buffer);
}

std::wstring FormatWhole(const wchar_t* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The length is measured on a copy because a va_list used by one call may not be used again; a
    // format error gives -1, and that, like an empty message, yields an empty string.
    int needed = _vscwprintf(format, copy);
    va_end(copy);
    if (needed <= 0) return {};
    // The extra character gives _vsnwprintf room for its terminator, which resize then drops.
    std::wstring text(static_cast<size_t>(needed) + 1, L'\0');
    _vsnwprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    return text;
}

void FileSink(const wchar_t* format, ...) {
    if (DebugLevel == 0) return;
    FILE* file = _wfopen(LogFilePath, L"a");
    if (!file) {
        g_debugOutput(L"Open Log failed");
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    va_list args;
    va_start(args, format);
    std::wstring message = FormatWhole(format, args);
    va_end(args);
    // Each entry starts with a newline, so entries never run together even after a message without
    // one.
    fwprintf(file, L"\n%02u:%02u.%03u   %ls", now.wMinute, now.wSecond, now.wMilliseconds, message.c_str());
    fclose(file);
}

// Writes one composed dump line as a log entry (the text may hold '%', so it is passed as an argument).
void EmitLine(const std::wstring& line) { WriteLog(L"%s", line.c_str()); }

}  // namespace

LogSinkFn WriteLog = DebuggerSink;

void SetDebugOutput(DebugOutputFn fn) { g_debugOutput = fn ? fn : SystemDebugOutput; }

void InitLog() {
    std::wstring desktop = GetShellFolder(ShellFolder::Desktop);
    // _snwprintf leaves the buffer unterminated when the text fills it, so the last character is
    // set by hand.
    _snwprintf(LogFilePath, 259, L"%ls\\Log.txt", desktop.c_str());
    LogFilePath[259] = 0;
    WriteLog = DebuggerSink;
    // Only level 2 switches to the file; a log larger than 512,000 bytes is emptied once, here at
    // start-up.
    if (DebugLevel != 2) return;
    FILE* file = _wfopen(LogFilePath, L"a");
    if (!file) {
        DebuggerSink(L"Open Log failed");
        return;
    }
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fclose(file);
    if (size > kLogSizeLimit) {
        file = _wfopen(LogFilePath, L"w");
        if (file) fclose(file);
    }
    WriteLog = FileSink;
}

namespace {

// What a dump does with a byte that would make its line longer than a log line may be.
enum class LongLine { Wrap, Cut };

void DumpBytes(const wchar_t* label, const void* data, int length, int bytesPerLine, int groupSize, LongLine longLine) {
    if (DebugLevel == 0 || !data || length <= 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::wstring head = label ? std::wstring(label) + L" " : std::wstring();
    std::wstring line = head;
    wchar_t piece[8];
    for (int i = 0; i < length; ++i) {
        // With groupSize 4, the 4th, 8th and every later fourth byte get two trailing spaces
        // instead of one.
        const bool groupEnd = groupSize > 0 && (i + 1) % groupSize == 0;
        swprintf(piece, 8, groupEnd ? L"%02x  " : L"%02x ", bytes[i]);
        // Each byte adds 3 or 4 characters, so a 512-character line holds about 170 bytes before
        // it wraps or is cut.
        if (line.size() + wcslen(piece) > kDumpLineChars) {
            if (longLine == LongLine::Cut) break; // the rest is not dumped
            EmitLine(line);
            line.clear();
        }
        line += piece;
        if (bytesPerLine > 0 && (i + 1) % bytesPerLine == 0) {
            EmitLine(line);
            // Returning here keeps a full last line from being followed by an entry that holds
            // only the label.
            if (i + 1 == length) return;
            line = head;
        }
    }
    EmitLine(line);
}

} // namespace

void HexDump(const void* data, int length, int bytesPerLine, const wchar_t* label) {
    DumpBytes(label, data, length, bytesPerLine, 0, LongLine::Wrap);
}

void HexDumpGrouped(const wchar_t* label, const void* data, int length, int bytesPerLine, int groupSize) {
    DumpBytes(label, data, length, bytesPerLine, groupSize, LongLine::Cut);
}
