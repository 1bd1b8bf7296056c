#pragma once
// Charset names (IANA names and their usual aliases) and the Windows code pages that stand for them.

#include <windows.h>

#include <string_view>

// The code page for a charset name, compared without regard to case. Names beginning with "UTF-32" give
// 65005; a name the table does not know gives CP_ACP, the system's 8-bit code page.
UINT CodePageForCharset(std::wstring_view name);
