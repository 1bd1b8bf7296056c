/*
 * Watches the switch-key keyboard's consumer-control interface and turns its reports into key-set
 * switches. OpenKbMonitor loads the device library if needed, opens the first matching product and
 * hands the handle to a shared read handle, so the monitor thread picks up a new handle without
 * restarting. The thread started by StartKbMonitor loops on overlapped reads of three-byte reports
 * with id 2 and posts each value to the window, whose handler then calls SwitchKeySet. Stop sets
 * the flag and the stop event, then joins the thread before closing its handles.
 */
#include "device/apply/KbMonitor.h"

#include <cwchar>

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "device/apply/KeySetSwitch.h"
#include "device/hid/OverlappedReport.h"
#include "records/ProfileRecord.h"

namespace {
constexpr int kConsumerUsagePage = 12;
constexpr DWORD kMonitorAccess = GENERIC_READ | GENERIC_WRITE;
constexpr BYTE kMonitorReportId = 2;
constexpr DWORD kMonitorReportBytes = 3;
constexpr DWORD kIdlePauseMs = 100;
constexpr DWORD kFailurePauseMs = 20;
constexpr DWORD kModeRetryPauseMs = 300;
constexpr DWORD kMonitorThreadStack = 4096;
} // namespace

CKbMonitor::~CKbMonitor() {
    Stop();
    m_hMonitor.Close(nullptr);
}

bool CKbMonitor::OpenKbMonitor(bool haveProfile) {
    if (!m_lib.Usable()) LoadHidLibrary(&m_lib);
    HANDLE handle = nullptr;
    for (int pid : kKbMonitorPids) {
        // Without the open function there is nothing to try, and the handle stays null.
        if (!m_lib.OpenHidDevice) break;
        wchar_t filter[kFilterChars];
        swprintf(filter, kFilterChars, L"VID_%04x&PID_%04x", kKbMonitorVid, pid);
        handle = m_lib.OpenHidDevice(kConsumerUsagePage, kConfigUsage, filter, AcceptInputLength<kMonitorReportBytes>,
                                     0, 0, DebugLevel, kMonitorAccess, FILE_FLAG_OVERLAPPED, nullptr);
        // An invalid handle is treated as not found, so the next product id is tried.
        if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
        if (handle) break;
    }
    // Stored in every case: a closed interface leaves the thread idle until the next open.
    m_hMonitor.Set(handle, m_hStopEvent);
    WriteLog(L"OpenKbMonitor: m_hKbMonitor=0x%x", LogHandle(handle));
    // Only with an open handle and a current profile are the switch keys turned on.
    if (handle && haveProfile) SwitchKeys(1);
    return handle != nullptr;
}

bool CKbMonitor::StartKbMonitor(HWND window) {
    // A running thread is kept, and the earlier window stays its target.
    if (m_hThread) return true;
    m_hWnd = window;
    m_bStop = 0;
    m_hReadEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_hStopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (m_hReadEvent && m_hStopEvent)
        m_hThread = CreateThread(nullptr, kMonitorThreadStack, ThreadProc, this, 0, nullptr);
    if (m_hThread) return true;
    WriteLog(L"StartKbMonitor: no thread, err=%d", GetLastError());
    if (m_hReadEvent) CloseHandle(m_hReadEvent);
    if (m_hStopEvent) CloseHandle(m_hStopEvent);
    m_hReadEvent = m_hStopEvent = nullptr;
    return false;
}

void CKbMonitor::Stop() {
    if (!m_hThread) return;
    // The flag is set before the event, so the woken thread sees it at its loop test.
    InterlockedExchange(&m_bStop, 1);
    SetEvent(m_hStopEvent);
    // Joined, not just given time: the thread must be gone before its events close.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hStopEvent);
    CloseHandle(m_hReadEvent);
    CloseHandle(m_hThread);
    m_hStopEvent = m_hReadEvent = m_hThread = nullptr;
}

void CKbMonitor::SetKbMonitorMode(int on) {
    if (m_links.currentProfile && m_links.currentProfile()) SwitchKeys(on);
}

void CKbMonitor::SwitchKeys(int on) {
    CHidDev* keyboard = m_links.monitorKeyboard;
    // A first switch-key slot of 0 means no switch keys are configured.
    if (!keyboard || gVar.ms.KeySwVk[0] == 0) return;
    if (!keyboard->m_pDrv || !keyboard->m_pDrv->GetMainHandle()) return;
    // A non-zero answer is success; a failure gets exactly one retry after 300 ms.
    if (keyboard->UpdateMatrix(on)) return;
    ClockSleep(kModeRetryPauseMs);
    keyboard->UpdateMatrix(on);
}

void CKbMonitor::SwitchKeySet(uint16_t value, HWND window) {
    ProfileRecord* profile = m_links.currentProfile ? m_links.currentProfile() : nullptr;
    // A null profile yields -1, so the store below is only reached with a profile.
    int keySet = KeySetFromMonitorValue(value, gVar.ms.KeySwVk, profile);
    if (keySet < 0) return;
    profile->msModes[kKeySwitchMode].curKeyMode = keySet;
    if (m_links.requestKeySetJob) m_links.requestKeySetJob();
    PostMessageW(window, kMsgKeySetSwitch, static_cast<WPARAM>(keySet), 0);
}

DWORD WINAPI CKbMonitor::ThreadProc(LPVOID self) {
    static_cast<CKbMonitor*>(self)->Run();
    return 0;
}

void CKbMonitor::Run() {
    WriteLog(L"KbMonitor Thread Start...");
    while (!Stopping()) {
        HANDLE handle = m_hMonitor.BeginRead();
        // With no interface open, the thread waits 100 ms or until the stop event, then checks
        // again.
        if (!handle) {
            WaitForSingleObject(m_hStopEvent, kIdlePauseMs);
            continue;
        }
        // Byte 0 is preset to the report id and the rest to zero.
        BYTE report[kMonitorReportBytes] = {kMonitorReportId};
        ReportReadResult read = ReadReportOverlapped(handle, report, kMonitorReportBytes, m_hReadEvent, m_hStopEvent);
        m_hMonitor.EndRead();
        if (read.outcome == ReportRead::Immediate)
            WriteLog(L"2 Buffer= %x %x, NumberOfBytesRead=%d", report[1], report[2], read.bytesRead);
        else if (read.outcome == ReportRead::Completed)
            WriteLog(L"Buffer= %x %x, NumberOfBytesRead=%d", report[1], report[2], read.bytesRead);
        else {
            // Stopped: the loop ends when the stop flag is set, else the handle was replaced. A failing
            // device is tried again after a short pause rather than in a busy loop.
            if (read.outcome != ReportRead::Stopped) WaitForSingleObject(m_hStopEvent, kFailurePauseMs);
            continue;
        }
        // Short reads and reports with another id are logged and dropped.
        if (read.bytesRead < kMonitorReportBytes || report[0] != kMonitorReportId) {
            WriteLog(L"Monitor report ignored: id=%x, NumberOfBytesRead=%d", report[0], read.bytesRead);
            continue;
        }
        // The profile belongs to the window thread: the value is handed over and judged there.
        PostMessageW(m_hWnd, kMsgSwitchKeyReport, static_cast<WPARAM>(report[1] | (report[2] << 8)), 0);
    }
    WriteLog(L"Thread exit!\n");
}
