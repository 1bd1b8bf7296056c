#pragma once
// What the device events mean, without any window: which device a plug-in or removal path names, and
// what a mouse behaviour report (DPI button, mode button, report-rate button) changes in a profile and
// which notice it shows.

#include <windows.h>

#include <cstdint>
#include <string>

struct ProfileRecord;
struct SensorCfg;

enum class PluggedDevice { None, Mouse, Keyboard, Pad };

// The device whose "USB#VID_%04x&PID_%04x" text (from the configuration) the device path contains,
// compared case-insensitively, in the order mouse (configured product id unless it is a fallback one, then
// kMouseFallbackPid1, then kMouseFallbackPid2), keyboard, pad. None for a null path or no match.
PluggedDevice MatchDevicePath(const wchar_t* devicePath);

// The four report bytes the mouse notify thread packs into the message's wParam, from the low end.
struct BehaviorReport {
    int mode;      // device mode 1 to 3
    int level;     // DPI level in the low four bits
    int unused;
    int rateCode;  // 1 to 4: 125, 250, 500, 1000 Hz; 0 none
};
BehaviorReport UnpackBehaviorReport(WPARAM packed);

// The profile's report-rate value of a rate code (0x125, 0x250, 0x500, 0x1000), 0 for any other code.
uint32_t ReportRateOfCode(int rateCode);

struct BehaviorChange {
    int levelIndex = -1;   // the DPI level now in use; -1: the report changes nothing
    int newMode = -1;      // the device mode index (0 to 2) the report switched to; -1 none
    std::wstring title;    // notice texts
    std::wstring value;
    std::wstring secondValue;
};

// What a report means for `profile`, given the current sensor's description and id. The options
// ShowXY, PopByte1 and MsFw are read from the configuration.
BehaviorChange InterpretBehavior(const BehaviorReport& report, const ProfileRecord& profile, const SensorCfg& sensor,
                                 uint32_t currentSensor);
