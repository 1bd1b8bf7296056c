#include "app/StartWithWindows.h"

#include <windows.h>

#include "app/Log.h"

namespace {

// The startup-apps list marks an entry with a 12-byte value: an odd first byte means switched off.
bool SwitchedOffInStartupList() {
    BYTE mark[12] = {};
    DWORD size = sizeof(mark);
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kStartEntryName, RRF_RT_REG_BINARY, &type, mark,
                     &size) != ERROR_SUCCESS)
        return false;
    return size > 0 && (mark[0] & 1) != 0;
}

void DeleteValue(const wchar_t* key, const wchar_t* value) {
    LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key, value);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        WriteLog(L"Start with Windows: removing %s err=%d", key, static_cast<int>(status));
}

} // namespace

std::wstring StartEntryCommand(const std::wstring& programPath) {
    return L"\"" + programPath + L"\" --tray";
}

bool StartsWithWindows() {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kStartEntryName, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS)
        return false;
    return !SwitchedOffInStartupList();
}

bool SetStartWithWindows(bool on, const std::wstring& programPath) {
    if (!on) {
        DeleteValue(kRunKey, kStartEntryName);
        DeleteValue(kStartupApprovedKey, kStartEntryName);
        return !StartsWithWindows();
    }
    const std::wstring command = StartEntryCommand(programPath);
    LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kStartEntryName, REG_SZ, command.c_str(),
                                     static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        WriteLog(L"Start with Windows: writing the Run entry err=%d", static_cast<int>(status));
        return false;
    }
    // A mark left from switching the entry off in the startup-apps list would keep it off.
    if (SwitchedOffInStartupList()) DeleteValue(kStartupApprovedKey, kStartEntryName);
    return StartsWithWindows();
}

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length < MAX_PATH ? length : 0);
}
