#include "app/DpiScaling.h"

#include <windows.h>

#include "app/SystemLibrary.h"

namespace {
// The awareness contexts are handles with fixed values; the toolchain's headers declare them only for
// newer targets than the program's.
const HANDLE kUnawareGdiScaled = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-5));
const HANDLE kUnaware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));
}  // namespace

bool KeepSkinnedWindowsAtStandardDpi() {
    using SetContextFn = HANDLE(WINAPI*)(HANDLE);
    auto setContext = SystemLibraryFunctionAs<SetContextFn>(L"user32.dll", "SetThreadDpiAwarenessContext");
    if (!setContext) return false;
    // GDI-scaled (text crisp, pictures stretched) where offered, else plain system scaling.
    return setContext(kUnawareGdiScaled) || setContext(kUnaware);
}
