#pragma once
// Which program a window belongs to, and the programs that have a window on the screen now. Both are
// asked by the profiles that follow the program in front.

#include <windows.h>

#include <string>
#include <vector>

// The full path of the program file of the process that owns `window`; empty when it cannot be had
// (no window, a process the user may not query).
std::wstring ProgramOfWindow(HWND window, DWORD* processId = nullptr);

struct RunningProgram {
    std::wstring path;  // the program file
    std::wstring title; // the title of one of its windows
};
// The programs other than this one with a visible, titled top-level window, each once, ordered by file
// name.
std::vector<RunningProgram> ProgramsWithWindows();
