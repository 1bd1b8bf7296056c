#include "ui/framework/CommonControls.h"

#include <windows.h>

#include <commctrl.h>

#include <mutex>
#include <thread>

namespace {

bool LoadAndRegister() {
    // The name alone, not a system-folder path: the program's manifest redirects it to version 6.
    HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) return false;
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto init = reinterpret_cast<InitFn>(GetProcAddress(library, "InitCommonControlsEx"));
    if (!init) return false;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_WIN95_CLASSES};
    return init(&classes) != FALSE;
}

}  // namespace

bool EnsureCommonControls() {
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = LoadAndRegister(); });
    return loaded;
}

void PreloadCommonControls() {
    // Detached: callers that need the classes wait in EnsureCommonControls, never on the thread.
    std::thread([] { EnsureCommonControls(); }).detach();
}
