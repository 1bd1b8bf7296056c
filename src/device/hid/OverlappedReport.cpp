#include "device/hid/OverlappedReport.h"

namespace {
// Cancels the pending read and waits for it to end, so the buffer and the OVERLAPPED record may go.
void CancelAndDrain(HANDLE handle, OVERLAPPED* ov) {
    DWORD ignored = 0;
    if (CancelIoEx(handle, ov) || GetLastError() != ERROR_NOT_FOUND) GetOverlappedResult(handle, ov, &ignored, TRUE);
}
} // namespace

ReportReadResult ReadReportOverlapped(HANDLE handle, BYTE* buffer, DWORD length, HANDLE readEvent, HANDLE stopEvent) {
    OVERLAPPED ov{};
    ov.hEvent = readEvent;
    ResetEvent(readEvent);
    DWORD bytes = 0;
    if (ReadFile(handle, buffer, length, &bytes, &ov)) return {ReportRead::Immediate, bytes, 0};
    DWORD error = GetLastError();
    if (error != ERROR_IO_PENDING) return {ReportRead::StartFailed, 0, error};

    HANDLE waitFor[2] = {readEvent, stopEvent};
    for (;;) {
        DWORD signalled = WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
        if (signalled == WAIT_OBJECT_0) {
            if (GetOverlappedResult(handle, &ov, &bytes, FALSE)) return {ReportRead::Completed, bytes, 0};
            error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE) continue; // a stale signal: the read is still pending
            return {ReportRead::ReadFailed, 0, error};
        }
        if (signalled == WAIT_OBJECT_0 + 1) {
            CancelAndDrain(handle, &ov);
            return {ReportRead::Stopped, 0, 0};
        }
        error = GetLastError();
        CancelAndDrain(handle, &ov);
        return {ReportRead::WaitFailed, 0, error};
    }
}
