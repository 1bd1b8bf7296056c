#include "device/mouse/MouseNotifyThread.h"

#include <cstring>

#include "app/Log.h"
#include "device/hid/OverlappedReport.h"
#include "device/hid/SharedReadHandle.h"

namespace {
constexpr DWORD kPassPauseMs = 20;
constexpr DWORD kIdlePauseMs = 100;
constexpr DWORD kReportBufferBytes = 10;
constexpr DWORD kLastPassedByte = 5;

// The pauses between passes wait on the stop event rather than sleeping, so a stop is seen at once. They
// are real waits, not the device code's recorded sleeps: a recorded sleep returns at once and the
// thread would spin.
void Pause(const MouseNotifyParams& p, DWORD ms) {
    WaitForSingleObject(p.stopEvent, ms);
}

bool Stopping(const MouseNotifyParams& p) {
    return InterlockedCompareExchange(p.stopFlag, 0, 0) != 0;
}

void PostBehavior(const MouseNotifyParams& p, const BYTE* report, DWORD bytesRead) {
    // A short or foreign report carries no button press: only reports of our id that reach the last byte
    // passed on (byte 5) go on.
    if (bytesRead < kLastPassedByte + 1 || report[0] != p.reportId) {
        WriteLog(L"Notify report ignored: id=%x, NumberOfBytesRead=%d", report[0], bytesRead);
        return;
    }
    if (IsWindow(p.window)) PostMessageW(p.window, kMsgDeviceBehavior, PackBehaviorReport(report), 0);
}
} // namespace

WPARAM PackBehaviorReport(const BYTE* report) {
    return static_cast<WPARAM>(static_cast<uint32_t>(report[1]) | (static_cast<uint32_t>(report[2]) << 8) |
                               (static_cast<uint32_t>(report[4]) << 16) | (static_cast<uint32_t>(report[5]) << 24));
}

DWORD WINAPI MouseNotifyThreadProc(LPVOID param) {
    const MouseNotifyParams& p = *static_cast<const MouseNotifyParams*>(param);
    WriteLog(L"ServiceThread Start");
    while (!Stopping(p)) {
        Pause(p, kPassPauseMs);
        if (Stopping(p)) break;
        HANDLE handle = p.notifyHandle->BeginRead();
        if (!handle) {
            Pause(p, kIdlePauseMs);
            continue;
        }
        BYTE report[kReportBufferBytes];
        memset(report, 0, sizeof report);
        report[0] = p.reportId;
        ReportReadResult read = ReadReportOverlapped(handle, report, p.reportLength, p.readEvent, p.stopEvent);
        p.notifyHandle->EndRead();
        switch (read.outcome) {
        case ReportRead::Immediate:
            WriteLog(L"2 Buffer= %x %x %x %x, NumberOfBytesRead=%d", report[1], report[2], report[4], report[5],
                     read.bytesRead);
            PostBehavior(p, report, read.bytesRead);
            break;
        case ReportRead::Completed:
            WriteLog(L"Buffer= %x %x %x %x, NumberOfBytesRead=%d", report[1], report[2], report[4], report[5],
                     read.bytesRead);
            PostBehavior(p, report, read.bytesRead);
            break;
        case ReportRead::Stopped:
            WriteLog(L"hObject[1] is signal");
            break;
        case ReportRead::WaitFailed:
            WriteLog(L"GetLastError=%d\n", read.error);
            break;
        case ReportRead::StartFailed:
        case ReportRead::ReadFailed:
            break; // not reported: the next pass tries again
        }
    }
    WriteLog(L"Thread exit!\n");
    return 0;
}
