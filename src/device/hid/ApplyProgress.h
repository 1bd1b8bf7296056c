#pragma once
// What the device models' apply operations share: posting progress to the progress window, and the
// rule for a failed exchange (logged with the system's error; the apply carries on only with the
// option GoWithNoDev).

#include <windows.h>

// The apply flags of a request (the device model decides what each bit writes).
enum ApplyFlags : DWORD {
    kApplyKeys = 0x01,      // keys and macros
    kApplyGeneral = 0x02,   // rate, DPI and lighting; the keyboard's profile block
    kApplyLedMatrix = 0x04, // keyboard per-key colours, every group
    kApplySystem = 0x08,    // the mouse's Windows pointer settings
    kApplyLedGroup = 0x10,  // keyboard per-key colours, the current group only
    kApplyDebounce = 0x20,  // the mouse's debounce time
    kApplyProgressWindow = 0x8000,
};

// The window message that carries a progress position (0 to 100) in wParam.
inline constexpr UINT kProgressMessage = 1067;

class ApplyProgress {
public:
    // A target that is not a window is logged as `noWindowLog` and replaced by none.
    ApplyProgress(HWND window, UINT message, const wchar_t* noWindowLog);
    HWND window() const { return m_hWnd; }
    void Post(int position) const;

private:
    HWND m_hWnd;
    UINT m_nMessage;
};

// After a failed exchange: logs `format` with the last error ("...err=0x%x") and tells whether the apply
// goes on (the option GoWithNoDev).
bool CarryOnAfterFailure(const wchar_t* format);
