#pragma once
// Process-wide diagnostic log: one printf-style entry point whose sink is fixed once at start-up.

#include <cstdint>

using LogSinkFn = void (*)(const wchar_t* format, ...);

// Value of OPT/Debug: 0 no log, 2 Log.txt on the desktop, anything else debugger output.
extern int DebugLevel;
// Desktop folder + "\Log.txt"; built by InitLog.
extern wchar_t LogFilePath[260];
// The current sink. Before InitLog it is the debugger sink, which writes nothing while DebugLevel is 0.
extern LogSinkFn WriteLog;

void InitLog();

// Hex dumps of device data, one log entry per line. Nothing happens when DebugLevel is 0.
void HexDump(const void* data, int length, int bytesPerLine, const wchar_t* label);
void HexDumpGrouped(const wchar_t* label, const void* data, int length, int bytesPerLine, int groupSize);

// Where the debugger sink hands its text (OutputDebugStringW by default); tests capture it here.
using DebugOutputFn = void (*)(const wchar_t* text);
void SetDebugOutput(DebugOutputFn fn);
