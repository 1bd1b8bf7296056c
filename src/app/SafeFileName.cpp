/*
 * Turns a name read from a file into one file name component. It replaces forbidden characters,
 * strips trailing dots and blanks, and prefixes reserved device names. The cleaning and the path
 * check share the same device-name test.
 */
#include "app/SafeFileName.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

namespace {

bool IsForbiddenInFileName(wchar_t c) {
    // Covers control characters 0 to 31, NUL included.
    if (c < 32) return true;
    switch (c) {
    case L'<':
    case L'>':
    case L':':
    case L'"':
    case L'/':
    case L'\\':
    case L'|':
    case L'?':
    case L'*':
        return true;
    default:
        return false;
    }
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    // Equal only when both strings end together, so "CO" does not match "CON".
    return i == a.size() && !b[i];
}

} // namespace

bool IsReservedDeviceName(const std::wstring& name) {
    // Windows also maps "CON.txt" and "CON .txt" to the device: compare the part before the first dot,
    // without trailing blanks.
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"})
        if (EqualsNoCase(base, device)) return true;
    // Only one digit from 1 to 9 qualifies: "COM1" is reserved, "COM10" and "COM0" are not.
    if (base.size() == 4 && base[3] >= L'1' && base[3] <= L'9') {
        std::wstring stem = base.substr(0, 3);
        if (EqualsNoCase(stem, L"COM") || EqualsNoCase(stem, L"LPT")) return true;
    }
    return false;
}

bool IsReservedDevicePath(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return IsReservedDeviceName(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

FileNameCheck MakeSafeFileName(const std::wstring& name, std::wstring* out) {
    std::wstring safe;
    safe.reserve(name.size() + 1);
    for (wchar_t c : name)
        safe.push_back(IsForbiddenInFileName(c) ? L'_' : c);
    // Stripping comes before the device check, so "NUL. " becomes "NUL" and then "_NUL".
    while (!safe.empty() && (safe.back() == L'.' || safe.back() == L' '))
        safe.pop_back();
    if (safe.empty()) {
        if (out) out->clear();
        return FileNameCheck::Refused;
    }
    if (IsReservedDeviceName(safe)) safe.insert(safe.begin(), L'_');
    if (out) *out = safe;
    // Compared with the input, so "a?b" gives "a_b" and Cleaned.
    return safe == name ? FileNameCheck::Unchanged : FileNameCheck::Cleaned;
}

bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b) {
    // Two nulls compare equal; a single null never matches.
    if (!a || !b) return a == b;
    return CompareStringOrdinal(a, static_cast<int>(wcslen(a)), b, static_cast<int>(wcslen(b)), TRUE) == CSTR_EQUAL;
}
