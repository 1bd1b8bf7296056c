#pragma once
// CHidDrv: the transport driver base. A driver owns the open HID handles of one device and speaks its
// report protocol; one class derives from it per device family (CDrvCedar mouse, CDrvAlder and CDrvBirch
// keyboards, CDrvPad pad). The device model (CHidDev) owns its driver and deletes it.

#include <windows.h>

#include <cstdint>

#include "device/hid/HidLibrary.h"
#include "device/hid/MouseFindings.h"

// Every feature exchange is tried this often, with this sleep after each failed try.
inline constexpr int kExchangeTries = 3;
inline constexpr DWORD kRetrySleepMs = 200;
// Usage page and usage of the configuration interfaces.
inline constexpr int kVendorUsagePage = 0xFF00;
inline constexpr int kConfigUsage = 1;
// Room for a filter text "VID_xxxx&PID_xxxx" and its terminator.
inline constexpr int kFilterChars = 32;

class CHidDrv {
public:
    CHidDrv() = default;
    CHidDrv(const CHidDrv&) = delete;
    CHidDrv& operator=(const CHidDrv&) = delete;

    // The virtual operations, in their fixed slot order.
    // A derived class closes its handles in its own destructor (as ClearHandle does).
    virtual ~CHidDrv();
    // Finds and opens the device: 1 found, 0 not found, -1 found but rejected (mouse). The base returns 1.
    virtual int FindDev();
    // Opens one more handle of the main interface with the filter of the last FindDev and returns it (the
    // caller closes it). Null in the base. Nothing in the program calls it.
    virtual HANDLE ReOpenHandle();
    // Loads the HID library; 1 when the required entry points were found, else 0.
    virtual int Init(HWND window);
    // Stops what Init started. The base returns 1.
    virtual int Stop();
    // The handle that proves the device is present; null while it is absent (always null in the base).
    virtual HANDLE GetMainHandle();
    // Closes every open handle of the device. The base has none.
    virtual void ClearHandle();
    // Switches the device to mode index + 1 (mouse only). The base returns 1.
    virtual int SetMode(int index);
    // What the last FindDev read from the device (mouse only; empty in the base). Read it on the thread that
    // ran FindDev, or after that thread handed it over.
    virtual MouseFindings Findings() const { return {}; }

    // Whether FindDev compares the device's USB product string with the configured one (mouse and first
    // keyboard family). Off unless the program turns it on.
    void SetProductStringCheck(bool on) { m_bCheckProductString = on; }

    HidLibrary m_lib; // module handle, then OpenHidDevice, SetFeature, GetFeature, GetInputReport, GetProductString

protected:
    // One feature report out / in under the retry rule. On failure GetLastError holds the last try's error.
    BOOL SetFeatureRetry(HANDLE device, void* report, int length);
    BOOL GetFeatureRetry(HANDLE device, void* report, int length);

    // A feature report that is only a report id and `length` payload bytes (at most 1031): GetReportPayload
    // fetches it and copies the payload to `out`; SetReportPayload sends `data` behind the id.
    BOOL GetReportPayload(HANDLE device, uint8_t reportId, uint8_t* out, int length);
    BOOL SetReportPayload(HANDLE device, uint8_t reportId, const uint8_t* data, int length);

    // OpenHidDevice on usage page 0xFF00 / usage 1 (or the given page) with the given acceptance test; null
    // when the library is not loaded or nothing was accepted.
    HANDLE OpenInterface(const wchar_t* filter, HidAcceptFn accept, int debugLevel, DWORD desiredAccess = 0,
                         int usagePage = kVendorUsagePage);

    // The product-string rule of discovery: true when the check is off, the configured string is empty, or
    // the device's string equals it without regard to case. Logs "Usb String=%s, Our Str=%s" when it reads.
    bool ProductStringMatches(HANDLE device, const wchar_t* configured);

    // Closes `handle` when open and nulls it; the only place the drivers close device handles.
    static void CloseDeviceHandle(HANDLE& handle);
    // Formats "VID_%04x&PID_%04x" (or upper-case hex digits) into `out`.
    static void FormatFilter(wchar_t (&out)[kFilterChars], int vid, int pid, bool upperCase);

    bool m_bCheckProductString = false;
    wchar_t m_szFilter[kFilterChars] = {}; // filter text of the last FindDev
};

// Logs `format` (one %d or %x for the error) with GetLastError and leaves the error as it was.
void LogLastError(const wchar_t* format);

// The value of a handle as the log shows it ("0x%x").
inline unsigned LogHandle(HANDLE h) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(h));
}
