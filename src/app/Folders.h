#pragma once
// The program's folders. Each path ends in a backslash and holds at most 259 characters.

#include <string>

extern wchar_t ProgramDir[260];
extern wchar_t UserDataDir[260];

enum class ShellFolder { LocalAppData, Desktop };

// The shell's special folder (no trailing backslash), or an empty string when the system has none.
std::wstring GetShellFolder(ShellFolder which);
// Points a shell folder somewhere else (tests use a temporary folder); an empty path restores the system's.
void OverrideShellFolder(ShellFolder which, const std::wstring& path);

// Fills ProgramDir from the module file name, cut after the last backslash. Returns false when the
// path cannot be had or has no backslash.
bool BuildProgramDir();
// Tests point the program folder at a temporary folder.
void SetProgramDir(const std::wstring& folderWithBackslash);
