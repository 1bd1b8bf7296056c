#pragma once
// Window messages the device threads post to the main window.

#include <windows.h>

// The mouse's behaviour report (its DPI, mode or report-rate button), from the mouse notification thread;
// wParam report bytes 1, 2, 4 and 5 from the low byte up.
inline constexpr UINT kMsgDeviceBehavior = 2027;
