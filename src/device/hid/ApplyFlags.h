#pragma once
// The apply flags of a device request: which parts of the profile an apply writes (the device model
// decides what each bit means for its device).

#include <windows.h>

enum ApplyFlags : DWORD {
    kApplyKeys = 0x01,      // keys and macros
    kApplyGeneral = 0x02,   // rate, DPI and lighting; the keyboard's profile block
    kApplyLedMatrix = 0x04, // keyboard per-key colours, every group
    kApplySystem = 0x08,    // the mouse's Windows pointer settings
    kApplyLedGroup = 0x10,  // keyboard per-key colours, the current group only
    kApplyDebounce = 0x20,  // the mouse's debounce time
    kApplyProgressWindow = 0x8000,
};

// Everything an apply of the whole profile writes: to the mouse, and to the keyboard or the pad.
inline constexpr DWORD kApplyAllMouse = kApplyKeys | kApplyGeneral | kApplyLedMatrix | kApplySystem | kApplyDebounce;
inline constexpr DWORD kApplyAllOther = kApplyKeys | kApplyGeneral | kApplyLedMatrix;
