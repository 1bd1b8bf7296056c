#pragma once
// The interface filter shared by the HID library and the device simulator: a device path matches when it
// contains the filter text ("VID_xxxx&PID_xxxx"), compared without regard to case.

#include <cwctype>
#include <string>

inline bool HidPathMatchesFilter(const std::wstring& path, const wchar_t* filter) {
    if (!filter || !*filter) return true;
    std::wstring upperPath = path, upperFilter = filter;
    for (auto& c : upperPath)
        c = static_cast<wchar_t>(std::towupper(c));
    for (auto& c : upperFilter)
        c = static_cast<wchar_t>(std::towupper(c));
    return upperPath.find(upperFilter) != std::wstring::npos;
}
