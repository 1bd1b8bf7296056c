// A stand-in for a game in the tests of profiles that follow the program in front: shows a window, brings
// it to the front, keeps it there for the given milliseconds (default 1000) and ends.
#include <windows.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    const DWORD holdMs = commandLine && *commandLine ? static_cast<DWORD>(wcstoul(commandLine, nullptr, 10)) : 1000;
    HWND window = CreateWindowExW(0, L"STATIC", L"Front test program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320,
                                  200, nullptr, nullptr, instance, nullptr);
    SetForegroundWindow(window);
    const ULONGLONG end = GetTickCount64() + holdMs;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    DestroyWindow(window);
    return 0;
}
