/*
 * Uses the module if it is already loaded, otherwise loads it from System32 only.
 */
#include "app/SystemLibrary.h"

FARPROC SystemLibraryFunction(const wchar_t* library, const char* function) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? GetProcAddress(module, function) : nullptr;
}
