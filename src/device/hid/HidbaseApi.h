#pragma once
// The exports of the HID access library Hidbase.dll, which the drivers load at run time by name. Two
// libraries offer them: the real one on the Windows HID stack (bin/hidbase/Hidbase.dll) and the device
// simulator (bin/Hidbase.dll). Both follow the signatures below.

#include <windows.h>

// Asked for every candidate interface that passed the filter text, usage page and usage:
// (usage, input report length, output report length, feature report length); the lengths count the
// report id byte, 0 when the interface has no such report. Non-zero accepts the interface.
typedef int (*HidAcceptFn)(int usage, int inputReportLength, int outputReportLength, int featureReportLength);

// Opens the first interface whose device path contains `filter` ("VID_xxxx&PID_xxxx", compared without
// regard to case), with the given usage page and usage, that `accept` accepts. `reserved1` and
// `reserved2` are 0. A non-zero `debugLevel` makes the library describe the candidates on the debugger
// output. `desiredAccess` and `flags` (FILE_FLAG_OVERLAPPED) go to the open. `handleOut`, when not null,
// receives the handle as well. Returns the handle (closed by the caller with CloseHandle) or null.
typedef HANDLE (*OpenHidDeviceFn)(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept, int reserved1,
                                  int reserved2, int debugLevel, DWORD desiredAccess, DWORD flags, HANDLE* handleOut);
// Sends one feature report: byte 0 is the report id, `length` counts it. Non-zero on success; on
// failure GetLastError tells why (1167 ERROR_DEVICE_NOT_CONNECTED: the device is gone).
typedef BOOL (*SetFeatureFn)(HANDLE device, void* buffer, int length);
// Fetches one feature report: byte 0 holds the report id on entry, the whole report on success.
typedef BOOL (*GetFeatureFn)(HANDLE device, void* buffer, int length);
// Fetches the current input report of the report id in byte 0 (the program does not use it).
typedef BOOL (*GetInputReportFn)(HANDLE device, void* buffer, int length);
// Fills `buffer` (`length` wide characters, 260 in practice) with the USB product string, terminated.
typedef BOOL (*GetProductStringFn)(HANDLE device, wchar_t* buffer, int length);

// Export names, for GetProcAddress.
inline constexpr char kOpenHidDeviceExport[] = "OpenHidDevice";
inline constexpr char kSetFeatureExport[] = "SetFeature";
inline constexpr char kGetFeatureExport[] = "GetFeature";
inline constexpr char kGetInputReportExport[] = "GetInputReport";
inline constexpr char kGetProductStringExport[] = "GetProductString";
// The library's file name, loaded with LoadLibraryW.
inline constexpr wchar_t kHidbaseFileName[] = L"Hidbase.dll";
