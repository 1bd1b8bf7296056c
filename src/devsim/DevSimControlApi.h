#pragma once
// The simulator's own export beside the HID library's: runs a control command (the same text devsim.exe
// sends, e.g. L"unplug mouse", L"reset", L"dump mouse general1") on the simulator loaded in this process.
// Returns 1 when the command succeeded, 0 otherwise; `reply` receives the text, cut to `replyCapacity`.

#include <windows.h>

#include <string>
#include <vector>

typedef int (*DevSimControlFn)(const wchar_t* command, wchar_t* reply, int replyCapacity);
inline constexpr char kDevSimControlExport[] = "DevSimControl";

// Runs a command on the Hidbase.dll of this process (loading it when needed). False when that library
// is not the simulator or the command failed.
inline bool DevSimCommand(const std::wstring& command, std::wstring* reply = nullptr) {
    HMODULE library = GetModuleHandleW(L"Hidbase.dll");
    if (!library) library = LoadLibraryW(L"Hidbase.dll");
    auto control = library ? reinterpret_cast<DevSimControlFn>(GetProcAddress(library, kDevSimControlExport)) : nullptr;
    if (!control) {
        if (reply) *reply = L"Hidbase.dll is not the device simulator";
        return false;
    }
    std::vector<wchar_t> text(256 * 1024);
    bool ok = control(command.c_str(), text.data(), static_cast<int>(text.size())) != 0;
    if (reply) *reply = text.data();
    return ok;
}
