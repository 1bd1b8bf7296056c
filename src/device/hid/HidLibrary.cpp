/*
 * Fills a HidLibrary table either by copying a test override or by loading the library module and
 * resolving its exports by name. The override pointer is global, so SetHidLibraryOverride must run
 * before the LoadHidLibrary call that should see it.
 */
#include "device/hid/HidLibrary.h"

#include "app/Log.h"

namespace {
const HidLibrary* g_override = nullptr;
}

void SetHidLibraryOverride(const HidLibrary* table) {
    g_override = table;
}

bool LoadHidLibrary(HidLibrary* lib) {
    *lib = HidLibrary{};
    if (g_override) {
        *lib = *g_override;
    } else {
        lib->module = LoadLibraryW(kHidbaseFileName);
        if (lib->module) {
            lib->OpenHidDevice = reinterpret_cast<OpenHidDeviceFn>(GetProcAddress(lib->module, kOpenHidDeviceExport));
            lib->SetFeature = reinterpret_cast<SetFeatureFn>(GetProcAddress(lib->module, kSetFeatureExport));
            lib->GetFeature = reinterpret_cast<GetFeatureFn>(GetProcAddress(lib->module, kGetFeatureExport));
            lib->GetInputReport =
                reinterpret_cast<GetInputReportFn>(GetProcAddress(lib->module, kGetInputReportExport));
            lib->GetProductString =
                reinterpret_cast<GetProductStringFn>(GetProcAddress(lib->module, kGetProductStringExport));
        }
    }
    if (lib->Usable()) return true;
    WriteLog(L"load dll failed.");
    // A partial table must not be used: every entry point goes, so every device counts as absent.
    HMODULE module = lib->module;
    *lib = HidLibrary{};
    // The module handle is kept rather than freed, so a loaded module stays loaded even when its
    // table is unusable.
    lib->module = module;
    return false;
}
