/*
 * Checks a text against a plain http(s) address form before the shell may open it, and logs every
 * text it refuses.
 */
#include "ui/windows/WebLink.h"

#include <shellapi.h>

#include "app/Log.h"

namespace {

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    size_t length = wcslen(prefix);
    return text.size() >= length && _wcsnicmp(text.c_str(), prefix, length) == 0;
}

} // namespace

bool IsWebAddress(const std::wstring& text) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(text, L"http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(text, L"https://"))
        schemeLength = 8;
    else
        return false;
    if (text.size() == schemeLength) return false;
    // Scans the whole text, scheme included, for C0 control characters and DEL.
    for (wchar_t c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void OpenWebLink(HWND owner, const std::wstring& text) {
    if (text.empty()) return;
    if (!IsWebAddress(text)) {
        WriteLog(L"Web link refused, not an http(s) address: %s", text.c_str());
        return;
    }
    ShellExecuteW(owner, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
