#pragma once
// One section of an INI file, read in one call (profile reads are slow under Wine, one call per key adds
// up to a second for the whole device set).

#include <string>
#include <utility>
#include <vector>

class SimIniSection {
public:
    SimIniSection(const std::wstring& file, const wchar_t* section);

    bool Has(const wchar_t* key) const;
    // The value, blanks around it and one pair of enclosing quotes removed; empty when absent.
    std::wstring Text(const wchar_t* key) const;
    // As the system's profile-integer read: a decimal or 0x-hexadecimal number with an optional sign,
    // anything behind it ignored; `defaultValue` when the key is absent or empty.
    int Int(const wchar_t* key, int defaultValue) const;

private:
    const std::wstring* Find(const wchar_t* key) const;
    std::vector<std::pair<std::wstring, std::wstring>> m_entries; // upper-case key, value
};
