/*
 * Reads and writes the per-user Run value and the StartupApproved mark under HKCU.
 * StartsWithWindows needs a string Run value and no odd first byte in the mark. To switch off,
 * SetStartWithWindows deletes both values; to switch on, it writes the Run value and drops an off
 * mark. Either way it reports the state read back.
 */
#include "app/StartWithWindows.h"

#include <windows.h>

#include "app/Log.h"

namespace {

// The value's type and bytes (up to `size`); false when the key or the value is missing.
bool ReadValue(const wchar_t* key, DWORD* type, BYTE* data, DWORD* size) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
    // Null data with a zero size only asks for the type and length, which is how StartsWithWindows
    // uses it.
    const bool found = RegQueryValueExW(opened, kStartEntryName, nullptr, type, data, size) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return found;
}

// The startup-apps list marks an entry with a 12-byte value: an odd first byte means switched off.
bool SwitchedOffInStartupList() {
    BYTE mark[12] = {};
    DWORD size = sizeof(mark);
    DWORD type = 0;
    if (!ReadValue(kStartupApprovedKey, &type, mark, &size) || type != REG_BINARY) return false;
    // A mark whose first byte is 03 reads as switched off and one starting 02 as on; a missing or
    // non-binary value counts as on.
    return size > 0 && (mark[0] & 1) != 0;
}

void DeleteValue(const wchar_t* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) return;
    LSTATUS status = RegDeleteValueW(opened, kStartEntryName);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        WriteLog(L"Start with Windows: removing %s err=%d", key, static_cast<int>(status));
}

LSTATUS WriteRunValue(const std::wstring& command) {
    HKEY run = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &run, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(run, kStartEntryName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(run);
    return status;
}

} // namespace

std::wstring StartEntryCommand(const std::wstring& programPath) {
    // "C:\Program Files\T\t.exe" becomes "\"C:\Program Files\T\t.exe\" --tray"; the quotes keep a
    // path with spaces whole.
    return L"\"" + programPath + L"\" --tray";
}

bool StartsWithWindows() {
    DWORD type = 0;
    DWORD size = 0;
    if (!ReadValue(kRunKey, &type, nullptr, &size) || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    return !SwitchedOffInStartupList();
}

bool SetStartWithWindows(bool on, const std::wstring& programPath) {
    if (!on) {
        DeleteValue(kRunKey);
        DeleteValue(kStartupApprovedKey);
        // Success means the entry reads as off afterwards, even when a key was missing and nothing
        // was deleted.
        return !StartsWithWindows();
    }
    const std::wstring command = StartEntryCommand(programPath);
    const LSTATUS status = WriteRunValue(command);
    if (status != ERROR_SUCCESS) {
        WriteLog(L"Start with Windows: writing the Run entry err=%d", static_cast<int>(status));
        return false;
    }
    // A mark left from switching the entry off in the startup-apps list would keep it off.
    if (SwitchedOffInStartupList()) DeleteValue(kStartupApprovedKey);
    return StartsWithWindows();
}

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length equal to MAX_PATH means the path was cut short, so an empty string is returned.
    return std::wstring(path, length < MAX_PATH ? length : 0);
}
