#pragma once
// The mouse notification thread: reads input report 7 from the mouse's notification interface and posts
// each one to the main window as kMsgDeviceBehavior.

#include <windows.h>

#include <cstdint>

#include "device/hid/DeviceMessages.h"

class SharedReadHandle;

inline constexpr BYTE kBehaviorReportId = 7;
inline constexpr DWORD kBehaviorReportLength = 8;

// Everything the thread uses, filled by the mouse driver before the thread starts.
struct MouseNotifyParams {
    SharedReadHandle* notifyHandle; // the driver's notification handle, looked at anew on every pass
    HWND window;                    // receives kMsgDeviceBehavior
    HANDLE readEvent;               // auto-reset, completes the overlapped read
    HANDLE stopEvent;               // auto-reset; also wakes the thread when the driver closes the handle
    volatile LONG* stopFlag;        // non-zero: end the thread
    BYTE reportId;                  // 7
    DWORD reportLength;             // 8, report id included
};

// wParam of kMsgDeviceBehavior: report bytes 1, 2, 4 and 5 from the low byte up (byte 3 is not passed on).
WPARAM PackBehaviorReport(const BYTE* report);

// The thread procedure; `param` is a MouseNotifyParams that outlives the thread.
DWORD WINAPI MouseNotifyThreadProc(LPVOID param);
