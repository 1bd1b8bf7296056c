#pragma once
// The HID access library as the drivers see it: the module and its five entry points, loaded by name at
// run time. Tests can put a table of their own functions in place of the library.

#include <windows.h>

#include "device/hid/HidbaseApi.h"

struct HidLibrary {
    HMODULE module = nullptr;
    OpenHidDeviceFn OpenHidDevice = nullptr;
    SetFeatureFn SetFeature = nullptr;
    GetFeatureFn GetFeature = nullptr;
    GetInputReportFn GetInputReport = nullptr;
    GetProductStringFn GetProductString = nullptr;

    // The library counts as usable when these three were found (GetFeature is not checked).
    bool Usable() const { return OpenHidDevice && SetFeature && GetProductString; }
};

// Fills `lib` from Hidbase.dll (or from the table installed by SetHidLibraryOverride). On failure logs
// "load dll failed." and returns false. The module stays loaded for the life of the process: the library
// may run threads of its own, and the handles it opened must outlive every driver.
bool LoadHidLibrary(HidLibrary* lib);

// Tests: every later LoadHidLibrary copies `table` instead of loading the DLL; nullptr restores loading.
void SetHidLibraryOverride(const HidLibrary* table);

// Acceptance functions for OpenHidDevice: an interface whose feature (or input) report has exactly N
// bytes, report id included.
template <int N> int AcceptFeatureLength(int /*usage*/, int /*input*/, int /*output*/, int feature) {
    return feature == N;
}
template <int N> int AcceptInputLength(int /*usage*/, int input, int /*output*/, int /*feature*/) {
    return input == N;
}
