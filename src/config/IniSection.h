#pragma once
// One section of an initialisation file read in a single call and looked up in memory. The device sections
// hold hundreds of keys; one profile call per key costs about a millisecond under Wine.
//
// Lookups give what the platform's profile functions give for the same file: key names without regard to
// case, the first of repeated keys, values trimmed of blanks and of one pair of enclosing quotes, integers as
// GetPrivateProfileIntW reads them.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class IniSection {
public:
    IniSection(const wchar_t* section, const wchar_t* file);

    const wchar_t* name() const { return m_name.c_str(); }
    // True when the key is present (with any value, also an empty one).
    bool Has(const wchar_t* key) const;
    // The key's value as an integer; `defaultValue` when the key is absent or its value is empty.
    int Int(const wchar_t* key, int defaultValue) const;
    // The key's value cut to `capacity` characters including the terminator; empty when absent.
    void Text(const wchar_t* key, wchar_t* out, int capacity) const;
    std::wstring Text(const wchar_t* key, int capacity = 2048) const;
    // List values (at most 2047 characters) parsed with ParseIntList / ParseByteList.
    int IntList(const wchar_t* key, int base, int32_t* out, int capacity) const;
    int ByteList(const wchar_t* key, int base, uint8_t* out, int capacity) const;

private:
    const std::wstring* Find(const wchar_t* key) const;

    std::wstring m_name;
    std::vector<std::pair<std::wstring, std::wstring>> m_entries; // key, value in file order
};
