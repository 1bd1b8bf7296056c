/*
 * Resolves the program folder and the shell's desktop and local application data folders. A shell
 * folder is taken first from an in-process override, then from an environment variable, then from
 * the shell, so both tests and scripts can redirect it. ProgramDir is filled by BuildProgramDir or
 * SetProgramDir and cut to 259 characters.
 */
#include "app/Folders.h"

#include <windows.h>
#include <shlobj.h>

#include "app/FixedText.h"

wchar_t ProgramDir[260];
wchar_t UserDataDir[260];

namespace {
std::wstring g_localAppDataOverride;
std::wstring g_desktopOverride;

std::wstring& OverrideOf(ShellFolder which) {
    return which == ShellFolder::Desktop ? g_desktopOverride : g_localAppDataOverride;
}
}  // namespace

// Scripts and process-level tests redirect the shell folders of a whole run with these variables.
static std::wstring FolderFromEnvironment(ShellFolder which) {
    const wchar_t* name = which == ShellFolder::Desktop ? L"TESSEL_DESKTOP_DIR" : L"TESSEL_LOCALAPPDATA_DIR";
    wchar_t value[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    // When the value needs MAX_PATH characters or more, the call returns the size it needs, and
    // that counts here as no value.
    return (n > 0 && n < MAX_PATH) ? std::wstring(value, n) : std::wstring();
}

std::wstring GetShellFolder(ShellFolder which) {
    const std::wstring& forced = OverrideOf(which);
    if (!forced.empty()) return forced;
    std::wstring fromEnvironment = FolderFromEnvironment(which);
    if (!fromEnvironment.empty()) return fromEnvironment;
    wchar_t path[MAX_PATH] = {};
    int csidl = which == ShellFolder::Desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_LOCAL_APPDATA;
    if (!SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) return {};
    return path;
}

void OverrideShellFolder(ShellFolder which, const std::wstring& path) { OverrideOf(which) = path; }

bool BuildProgramDir() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result equal to MAX_PATH means the name was cut off, so it is refused.
    if (n == 0 || n >= MAX_PATH) return false;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) return false;
    // Ending the string after the slash keeps the backslash: C:\App\x.exe becomes C:\App\.
    slash[1] = 0;
    CopyText(ProgramDir, path);
    return true;
}

void SetProgramDir(const std::wstring& folderWithBackslash) {
    CopyText(ProgramDir, folderWithBackslash.c_str());
}
