/*
 * Implements the base driver's default virtual operations and the report helpers that derived
 * drivers share. Feature reports go out and in through ExchangeWithRetry, which calls the entry
 * points that Init loaded into m_lib. GetReportPayload and SetReportPayload put the payload in a
 * stack buffer behind its report id before that exchange. The exchange and open helpers read
 * m_lib's entry points, so Init must have run first; a missing entry point gives a failure rather
 * than a call.
 */
#include "device/hid/HidDrv.h"

#include <cstring>
#include <cwchar>

#include "app/Clock.h"
#include "app/Log.h"

CHidDrv::~CHidDrv() = default;

int CHidDrv::FindDev() {
    return 1;
}
HANDLE CHidDrv::ReOpenHandle() {
    return nullptr;
}
// Succeeds only when LoadHidLibrary judged the table usable; the window handle is not used here.
int CHidDrv::Init(HWND) {
    return LoadHidLibrary(&m_lib) ? 1 : 0;
}
int CHidDrv::Stop() {
    return 1;
}
HANDLE CHidDrv::GetMainHandle() {
    return nullptr;
}
void CHidDrv::ClearHandle() {}
int CHidDrv::SetMode(int) {
    return 1;
}

namespace {
// Tries the exchange up to kExchangeTries times and sleeps kRetrySleepMs after every failed try,
// the last one included, so a device that keeps failing costs 3 × 200 = 600 ms. A null entry point
// or a null device fails at once, with no sleep and its own error code.
template <typename Fn> BOOL ExchangeWithRetry(Fn exchange, HANDLE device, void* report, int length) {
    if (!exchange) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    if (!device) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (int attempt = 0; attempt < kExchangeTries; ++attempt) {
        if (exchange(device, report, length)) return TRUE;
        DWORD error = GetLastError();
        ClockSleep(kRetrySleepMs);
        SetLastError(error); // the caller logs the device's error, not whatever the sleep left behind
    }
    return FALSE;
}
} // namespace

BOOL CHidDrv::SetFeatureRetry(HANDLE device, void* report, int length) {
    return ExchangeWithRetry(m_lib.SetFeature, device, report, length);
}

BOOL CHidDrv::GetFeatureRetry(HANDLE device, void* report, int length) {
    return ExchangeWithRetry(m_lib.GetFeature, device, report, length);
}

namespace {
constexpr int kLargestReportBytes = 1032;

// Accepts lengths 0 to 1031, so the report of length + 1 bytes, id included, never exceeds the
// 1032-byte stack buffer; for example, 1031 gives 1032 bytes, while 1032 is refused.
bool PayloadFits(const void* buffer, int length) {
    if (buffer && length >= 0 && length < kLargestReportBytes) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}
} // namespace

BOOL CHidDrv::GetReportPayload(HANDLE device, uint8_t reportId, uint8_t* out, int length) {
    if (!PayloadFits(out, length)) return FALSE;
    // Byte 0 carries the report id the device expects, and the remaining bytes start at zero.
    uint8_t report[kLargestReportBytes] = {reportId};
    if (!GetFeatureRetry(device, report, length + 1)) return FALSE;
    // Only the payload reaches the caller, without the id byte; on failure `out` is left
    // untouched.
    memcpy(out, report + 1, length);
    return TRUE;
}

BOOL CHidDrv::SetReportPayload(HANDLE device, uint8_t reportId, const uint8_t* data, int length) {
    if (!PayloadFits(data, length)) return FALSE;
    uint8_t report[kLargestReportBytes] = {reportId};
    memcpy(report + 1, data, length);
    return SetFeatureRetry(device, report, length + 1);
}

HANDLE CHidDrv::OpenInterface(const wchar_t* filter, HidAcceptFn accept, int debugLevel, DWORD desiredAccess,
                              int usagePage) {
    if (!m_lib.OpenHidDevice) return nullptr;
    HANDLE handle = m_lib.OpenHidDevice(usagePage, kConfigUsage, filter, accept, 0, 0, debugLevel, desiredAccess,
                                        FILE_FLAG_OVERLAPPED, nullptr);
    // A library that reports failure with INVALID_HANDLE_VALUE still means "nothing opened".
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool CHidDrv::ProductStringMatches(HANDLE device, const wchar_t* configured) {
    if (!m_bCheckProductString || !configured || !configured[0]) return true;
    wchar_t product[260] = {};
    if (m_lib.GetProductString) m_lib.GetProductString(device, product, 260);
    // The terminator is forced in case the library filled all 260 characters. When
    // GetProductString is missing, the string stays empty, so any non-empty configured string
    // fails the comparison.
    product[259] = 0;
    WriteLog(L"Usb String=%s, Our Str=%s", product, configured);
    return _wcsicmp(product, configured) == 0;
}

void CHidDrv::CloseDeviceHandle(HANDLE& handle) {
    if (!handle) return;
    CloseHandle(handle);
    // Nulling the caller's variable turns a second call into a no-op instead of a second
    // CloseHandle.
    handle = nullptr;
}

void CHidDrv::FormatFilter(wchar_t (&out)[kFilterChars], int vid, int pid, bool upperCase) {
    // Both ids are cut to 16 bits so that each fills exactly four hex digits. For example, vid
    // 0x1234 and pid 0xABCD give VID_1234&PID_abcd, or VID_1234&PID_ABCD when upperCase is set: 17
    // characters, well inside kFilterChars.
    swprintf(out, kFilterChars, upperCase ? L"VID_%04X&PID_%04X" : L"VID_%04x&PID_%04x", vid & 0xFFFF, pid & 0xFFFF);
}

void LogLastError(const wchar_t* format) {
    DWORD error = GetLastError();
    WriteLog(format, error);
    // WriteLog may change the thread's last error, so the saved value is put back for the caller.
    SetLastError(error);
}
