/*
 * An installed handler replaces MessageBoxW entirely; a null text or caption reaches it as an
 * empty string.
 */
#include "app/SystemMessageBox.h"

namespace {
SystemMessageHandler g_handler;
}

int SystemMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (g_handler) return g_handler(SystemMessage{text ? text : L"", caption ? caption : L"", type});
    return MessageBoxW(owner, text, caption, type);
}

void SetSystemMessageHandler(SystemMessageHandler handler) { g_handler = std::move(handler); }
