#pragma once
// "Start with Windows": the per-user Run entry that starts the program into the tray when the user logs
// on. The registry is the only record of the choice: the state is read back from it every time, and an
// entry the user switched off in the system's list of startup apps (kept apart under StartupApproved)
// counts as off. The installer writes and the uninstaller removes the same value.

#include <string>

// The value's name under the Run key (the installer uses the same name).
inline constexpr wchar_t kStartEntryName[] = L"Tessel";
// HKCU keys of the entry and of the system's enabled/disabled marks of startup apps.
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kStartupApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The command the entry holds for the program file `programPath`: the quoted path and --tray.
std::wstring StartEntryCommand(const std::wstring& programPath);
// Whether the entry exists and is not switched off in the startup-apps list.
bool StartsWithWindows();
// Writes the entry for `programPath` (and clears a "switched off" mark, so the choice takes effect), or
// removes both. False when the registry refused; the log says why.
bool SetStartWithWindows(bool on, const std::wstring& programPath);
// The program file of this process.
std::wstring OwnProgramPath();
