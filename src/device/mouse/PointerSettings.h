#pragma once
// The Windows pointer settings a mouse mode keeps (double-click time, wheel lines, pointer precision,
// pointer speed, mouse trails), handed to Windows by the mouse apply. Each value is set only when it
// differs from the current one, saved to the user profile and announced (SPIF_SENDCHANGE |
// SPIF_UPDATEINIFILE), then WM_WININICHANGE is broadcast with the action code as wParam.

#include <windows.h>

struct MouseMode;

// The system calls the settings go through; tests replace them.
class PointerSystem {
public:
    virtual ~PointerSystem() = default;
    virtual UINT DoubleClickTime();
    // SystemParametersInfoW(action, 0, value, 0).
    virtual BOOL Get(UINT action, void* value);
    // SystemParametersInfoW(action, uiParam, pvParam, SPIF_SENDCHANGE | SPIF_UPDATEINIFILE).
    virtual BOOL Set(UINT action, UINT uiParam, void* pvParam);
    // WM_WININICHANGE to every top-level window, without waiting on windows that hang.
    virtual void Broadcast(WPARAM action, LPARAM lParam);
};

// nullptr restores the real system calls.
void SetPointerSystem(PointerSystem* system);

// Hands the mode's values to Windows. Values outside what Windows takes (a pointer speed outside 1 to
// 20, a double-click time of 0) are logged and left alone.
void ApplyPointerSettings(const MouseMode& block);
