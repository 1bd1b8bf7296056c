/*
 * Posts apply progress to a window that exists, or logs once and posts nothing. On failure it logs
 * the system error and lets the GoWithNoDev option decide whether the apply carries on.
 */
#include "device/hid/ApplyProgress.h"

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/HidDrv.h"

ApplyProgress::ApplyProgress(HWND window, UINT message, const wchar_t* noWindowLog)
    : m_hWnd(window), m_nMessage(message) {
    if (!m_hWnd || !IsWindow(m_hWnd)) {
        m_hWnd = nullptr;
        WriteLog(L"%s", noWindowLog);
    }
}

void ApplyProgress::Post(int position) const {
    if (m_hWnd) PostMessageW(m_hWnd, m_nMessage, static_cast<WPARAM>(position), 0);
}

bool CarryOnAfterFailure(const wchar_t* format) {
    LogLastError(format);
    return gVar.GoWithNoDev != 0;
}
