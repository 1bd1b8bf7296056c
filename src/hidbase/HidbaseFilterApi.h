#pragma once
// The filter rule of the HID library's OpenHidDevice, shared with the device simulator that stands in for
// the library: a device path matches when it contains the filter text ("VID_xxxx&PID_xxxx"), compared
// without regard to case.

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
