#pragma once
// Functions of system libraries the program needs only now and then (sound, timer resolution, file
// dialogs), found on first use rather than imported: under Wine every library loaded at process start
// delays the first window. The library is loaded from the system folder and stays loaded.

#include <windows.h>

// The function, or null when the library or the function is missing.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* function);

template <typename Fn> Fn SystemLibraryFunctionAs(const wchar_t* library, const char* function) {
    return reinterpret_cast<Fn>(SystemLibraryFunction(library, function));
}
