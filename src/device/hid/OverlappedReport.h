#pragma once
// One overlapped read of an input report, as both device monitor threads do it: start the read, then
// wait without time-out for its completion or for the thread's stop event.

#include <windows.h>

enum class ReportRead {
    Immediate,   // the read completed at once
    Completed,   // the read completed while waiting
    Stopped,     // the stop event came first; the read was cancelled and has ended
    StartFailed, // ReadFile failed with an error other than ERROR_IO_PENDING
    ReadFailed,  // the read ended with an error (device gone, cancelled by someone else)
    WaitFailed,  // the wait itself failed; the read was cancelled and has ended
};

struct ReportReadResult {
    ReportRead outcome;
    DWORD bytesRead; // valid for Immediate and Completed
    DWORD error;     // the error of StartFailed, ReadFailed and WaitFailed
};

// Reads up to `length` bytes into `buffer` from `handle` (opened for overlapped reads), using `readEvent`
// for the completion. Whatever the outcome, the read is over when this returns, so `buffer` is free.
ReportReadResult ReadReportOverlapped(HANDLE handle, BYTE* buffer, DWORD length, HANDLE readEvent, HANDLE stopEvent);
