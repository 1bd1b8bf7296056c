// Hidbase.dll on the Windows HID stack: finds HID interfaces through SetupAPI, checks their top-level
// collection and report lengths through hid.dll, and passes feature reports and strings through.

#include <windows.h>

#include <setupapi.h>
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "device/hid/HidbaseApi.h"
#include "hidbase/HidbaseFilterApi.h"

#define HIDBASE_EXPORT extern "C" __declspec(dllexport)

namespace {

// With a non-zero debug level the candidates are described on the debugger output; the library has no
// log of its own.
void Describe(int debugLevel, const wchar_t* format, ...) {
    // A debug level of 0 skips the formatting as well as the output.
    if (!debugLevel) return;
    wchar_t text[600];
    va_list args;
    va_start(args, format);
    vswprintf(text, 600, format, args);
    va_end(args);
    OutputDebugStringW(text);
}

// Device paths of every present HID interface.
std::vector<std::wstring> HidInterfacePaths() {
    std::vector<std::wstring> paths;
    GUID hidGuid;
    HidD_GetHidGuid(&hidGuid);
    HDEVINFO set = SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return paths;
    SP_DEVICE_INTERFACE_DATA item{};
    item.cbSize = sizeof(item);
    for (DWORD index = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hidGuid, index, &item); ++index) {
        DWORD needed = 0;
        // This first call passes no buffer and only reports, in `needed`, the size the detail
        // takes. A size below the fixed part of the structure gives no usable path, so the
        // interface is skipped.
        SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &needed, nullptr);
        if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
        // The vector zero-fills its bytes and holds one wchar_t more than reported, so the path
        // stays terminated inside the storage.
        std::vector<BYTE> storage(needed + sizeof(wchar_t));
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
        // cbSize must be the size of the fixed structure, not of the whole buffer; the buffer's
        // real length is passed separately as `needed`.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (SetupDiGetDeviceInterfaceDetailW(set, &item, detail, needed, nullptr, nullptr))
            paths.emplace_back(detail->DevicePath);
    }
    SetupDiDestroyDeviceInfoList(set);
    return paths;
}

// Opens one interface and reads its capabilities; null when either fails.
HANDLE OpenWithCaps(const std::wstring& path, DWORD desiredAccess, DWORD flags, HIDP_CAPS* caps) {
    // Other handles may read and write the device at the same time. Of the caller's flags, only
    // FILE_FLAG_OVERLAPPED is passed on.
    HANDLE handle = CreateFileW(path.c_str(), desiredAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                flags & FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    bool ok = HidD_GetPreparsedData(handle, &preparsed) && preparsed;
    if (ok) {
        ok = HidP_GetCaps(preparsed, caps) == HIDP_STATUS_SUCCESS;
        HidD_FreePreparsedData(preparsed);
    }
    if (!ok) {
        CloseHandle(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

// Returns, still open, the first interface that meets all of these: its path passes the filter,
// its top-level collection has the requested usage page and usage, and the optional accept
// callback takes it. Every other handle opened along the way is closed again, and the caller owns
// the returned one.
HIDBASE_EXPORT HANDLE OpenHidDevice(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept,
                                    int /*reserved1*/, int /*reserved2*/, int debugLevel, DWORD desiredAccess,
                                    DWORD flags, HANDLE* handleOut) {
    HANDLE found = nullptr;
    for (const std::wstring& path : HidInterfacePaths()) {
        if (!HidPathMatchesFilter(path, filter)) continue;
        HIDP_CAPS caps{};
        HANDLE handle = OpenWithCaps(path, desiredAccess, flags, &caps);
        if (!handle) {
            // A failure to open an interface or read its capabilities only skips that interface;
            // the search goes on.
            Describe(debugLevel, L"Hidbase: cannot open %s, err=%lu", path.c_str(), GetLastError());
            continue;
        }
        Describe(debugLevel, L"Hidbase: %s usage page 0x%x usage 0x%x, input %d, output %d, feature %d", path.c_str(),
                 caps.UsagePage, caps.Usage, caps.InputReportByteLength, caps.OutputReportByteLength,
                 caps.FeatureReportByteLength);
        // The accept callback is asked only after the usage page and usage match. It sees the
        // usage and the three report byte lengths, and a null callback accepts.
        bool wanted = caps.UsagePage == usagePage && caps.Usage == usage &&
                      (!accept || accept(caps.Usage, caps.InputReportByteLength, caps.OutputReportByteLength,
                                         caps.FeatureReportByteLength));
        if (wanted) {
            found = handle;
            break;
        }
        CloseHandle(handle);
    }
    if (handleOut) *handleOut = found;
    // When nothing matches, the result is null rather than INVALID_HANDLE_VALUE, with
    // ERROR_DEVICE_NOT_CONNECTED as the last error. handleOut always receives the same value as
    // the return.
    if (!found) SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return found;
}

HIDBASE_EXPORT BOOL SetFeature(HANDLE device, void* buffer, int length) {
    // A null buffer or a length of 0 or less is refused before hid.dll is called. GetFeature and
    // GetInputReport check their arguments the same way.
    if (!buffer || length <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return HidD_SetFeature(device, buffer, static_cast<ULONG>(length));
}

HIDBASE_EXPORT BOOL GetFeature(HANDLE device, void* buffer, int length) {
    if (!buffer || length <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return HidD_GetFeature(device, buffer, static_cast<ULONG>(length));
}

HIDBASE_EXPORT BOOL GetInputReport(HANDLE device, void* buffer, int length) {
    if (!buffer || length <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return HidD_GetInputReport(device, buffer, static_cast<ULONG>(length));
}

HIDBASE_EXPORT BOOL GetProductString(HANDLE device, wchar_t* buffer, int length) {
    if (!buffer || length <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    buffer[0] = 0;
    // `length` counts wide characters but HidD_GetProductString takes bytes, so 64 characters
    // become 128 bytes.
    BOOL ok = HidD_GetProductString(device, buffer, static_cast<ULONG>(length) * sizeof(wchar_t));
    // The last unit is forced to zero so the string is terminated even when it filled the buffer.
    // On failure buffer[0] is cleared as well, leaving an empty string.
    buffer[length - 1] = 0;
    if (!ok) buffer[0] = 0;
    return ok;
}
