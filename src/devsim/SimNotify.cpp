/*
 * Delivers simulated USB arrival and removal notices to this process's own windows. OwnWindows
 * gathers top-level windows through EnumWindows and message-only windows by walking the
 * HWND_MESSAGE children, keeping those whose process ID matches the current one.
 * AnnounceToProcessWindows then sends each of them a synchronous WM_DEVICECHANGE carrying its own
 * freshly built device-interface record.
 */
#include "devsim/SimNotify.h"

#include <dbt.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devsim/SimText.h"

namespace {

// GUID_DEVINTERFACE_USB_DEVICE
constexpr GUID kUsbDeviceInterface = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
constexpr UINT kSendTimeoutMs = 10000;

BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM windows) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    // Returning TRUE keeps the enumeration going through all windows.
    return TRUE;
}

std::vector<HWND> OwnWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectOwnWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        CollectOwnWindow(window, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

std::wstring UsbDevicePath(uint16_t vid, uint16_t pid) {
    // The IDs print as four uppercase hex digits, and the class GUID in the path matches
    // kUsbDeviceInterface.
    return Format(L"\\\\?\\USB#VID_%04X&PID_%04X#7E55E1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", vid, pid);
}

void AnnounceToProcessWindows(const SimDeviceChange& change) {
    std::wstring path = UsbDevicePath(change.vid, change.pid);
    // The record is the fixed header up to dbcc_name plus the path and its terminating null. A
    // 60-character path, for example, adds 122 bytes.
    size_t size = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (path.size() + 1) * sizeof(wchar_t);
    WPARAM event = change.arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
    for (HWND window : OwnWindows()) {
        // Each window gets its own record. One whose send timed out may still be read later by the
        // window, so it is never freed.
        auto* record = static_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(calloc(1, size));
        // If allocation fails, the remaining windows get no notice.
        if (!record) return;
        record->dbcc_size = static_cast<DWORD>(size);
        record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        record->dbcc_classguid = kUsbDeviceInterface;
        std::memcpy(record->dbcc_name, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        DWORD_PTR result = 0;
        // A nonzero result means the window handled the message, so its record can be freed.
        // SMTO_ABORTIFHUNG returns at once for a hung window instead of waiting out the timeout.
        if (SendMessageTimeoutW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record),
                                SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs, &result))
            free(record);
    }
}
