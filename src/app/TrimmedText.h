#pragma once
// A text without the blanks around it (names typed by the user, values read from INI files).

#include <cwctype>
#include <string>

inline std::wstring Trimmed(const std::wstring& s) {
    size_t first = 0, last = s.size();
    while (first < last && iswspace(s[first]))
        ++first;
    while (last > first && iswspace(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}
