/*
 * Copies the pattern one character at a time, putting the next value in place of each "%s". Any
 * other "%" passes through, so "%%s" gives "%" and then a value.
 */
#include "text/TextFill.h"

std::wstring FillText(const std::wstring& pattern, std::initializer_list<std::wstring> values) {
    std::wstring out;
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L's') {
            if (next != values.end()) out += *next++;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}
