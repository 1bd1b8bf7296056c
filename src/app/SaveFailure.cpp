/*
 * Logs every save failure but shows a box only when its text differs from the last one shown;
 * ForgetSaveFailure empties that memory so the next failure is shown.
 */
#include "app/SaveFailure.h"

#include <cwchar>

#include "app/Log.h"
#include "app/SystemMessageBox.h"

namespace {
std::wstring g_lastShown; // window thread only, like every save
}

void ReportSaveFailure(const std::wstring& what, const std::wstring& path, DWORD error) {
    wchar_t code[16];
    swprintf(code, 16, L"%lu", static_cast<unsigned long>(error));
    const std::wstring text = what + L" was not saved.\n\n" + path + L"\nError " + code;
    WriteLog(L"Save failed: %s, %s, err=%d", what.c_str(), path.c_str(), static_cast<int>(error));
    // A repeat of the same what, path and error is logged but not shown again.
    if (text == g_lastShown) return;
    g_lastShown = text;
    SystemMessageBox(GetActiveWindow(), text.c_str(), L"Error", MB_ICONWARNING);
}

void ForgetSaveFailure() {
    g_lastShown.clear();
}
