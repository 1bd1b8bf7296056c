#pragma once
// Copying into the fixed-size wide character arrays of the plain records, always cut and terminated.

#include <cstddef>
#include <cwchar>

inline void CopyText(wchar_t* dst, size_t capacity, const wchar_t* src) {
    if (capacity == 0) return;
    size_t i = 0;
    if (src)
        for (; i + 1 < capacity && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}

template <size_t N>
inline void CopyText(wchar_t (&dst)[N], const wchar_t* src) {
    CopyText(dst, N, src);
}
