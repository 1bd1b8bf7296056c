#pragma once
// What the device models' apply operations share: posting progress to the progress window, and the
// rule for a failed exchange (logged with the system's error; the apply carries on only with the
// option GoWithNoDev).

#include <windows.h>

#include "device/hid/ApplyFlags.h"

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
