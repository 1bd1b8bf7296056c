#pragma once
// What the program knows the mouse holds: its device mode, the current DPI and lift-off-distance level of
// each of its three modes, and its debounce setting. The window thread owns these values: it takes them
// over from a discovery's findings and from the mouse's button reports, and copies them into each apply
// request. Device threads never read or write them.

#include "device/hid/MouseFindings.h"
#include "records/ProfileRecord.h"

// Device mode 1 to 3 the mouse reported when it was last found, 255 when its answer was unusable; -1 before.
extern int g_nCurMode;
// DPI level index of device modes 1 to 3; -1 before the mouse reported one.
extern int g_nCurDpiLevel[kMouseModeCount];
// Lift-off-distance level (0 to 7) of device modes 1 to 3; -1 before the mouse reported one.
extern int g_nCurLODLevel[kMouseModeCount];
// The mouse's debounce setting (2 to 8): read from the mouse at discovery, reset to 5 by the mouse's
// default filling, sent to the mouse by an apply with flags 0x20.
extern int g_nDebounce;

// Takes over what a discovery found (on the window thread, once the search handed it over): the mode, the
// debounce and every level the mouse told; a sensor it reported becomes the current sensor.
void TakeMouseFindings(const MouseFindings& found);
