#pragma once
// Tells the program about a simulated device leaving or arriving the way Windows does: WM_DEVICECHANGE
// with DBT_DEVICEREMOVECOMPLETE or DBT_DEVICEARRIVAL and a device-interface record whose name is the USB
// device path, sent to every top-level and message-only window of this process.

#include <string>

#include "devsim/Simulator.h"

// "\\?\USB#VID_258A&PID_1007#7E55E1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}".
std::wstring UsbDevicePath(uint16_t vid, uint16_t pid);

void AnnounceToProcessWindows(const SimDeviceChange& change);
