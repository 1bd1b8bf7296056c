#pragma once
// A tooltip for one control whose text the control gives when asked: the tooltip watches the control's
// mouse messages itself and sends the control TTN_GETDISPINFOW (WM_NOTIFY) each time it shows.

#include <windows.h>

// Makes the tooltip window (the caller destroys it with the control); null when it cannot be made.
HWND AddCallbackTooltip(HWND control);
