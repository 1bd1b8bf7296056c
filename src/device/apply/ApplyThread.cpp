#include "device/apply/ApplyThread.h"

#include <cwchar>
#include <utility>

#include "app/Clock.h"
#include "app/FineTimer.h"
#include "app/FixedText.h"
#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/ApplySnapshot.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"

namespace {

constexpr int kWindowLooks = 20;
constexpr DWORD kWindowLookMs = 50;
constexpr DWORD kBetweenClosesMs = 20;
constexpr DWORD kMouseFullApply = kApplyProgressWindow | kApplyAllMouse;
constexpr DWORD kOtherFullApply = kApplyProgressWindow | kApplyAllOther;
const wchar_t kFailedText[] = L"   Update settings failed!      ";

unsigned LogWindow(HWND window) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(window));
}

// A top-level window of this process with the title (another process may show one of the same name).
HWND FindOwnWindow(const wchar_t* title) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, title)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) return window;
    }
    return nullptr;
}

// Closes the message boxes a thread shows (a failed apply's), as their OK would.
void CloseBoxesOf(DWORD thread) {
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(window, kind, 16);
            if (wcscmp(kind, L"#32770") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

// Waits for the thread to end while letting messages that other threads send to this thread's windows
// through (a message box on the apply thread re-enables its owner with a sent message, and pointer
// settings are broadcast); posted messages stay queued. A box the thread shows meanwhile (a failed apply
// just before the stop) is closed: nobody may have to answer it before the program can end.
void WaitForThreadEnd(HANDLE thread) {
    constexpr DWORD kBoxLookMs = 100;
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, kBoxLookMs, QS_SENDMESSAGE);
        if (woke == WAIT_TIMEOUT) {
            CloseBoxesOf(GetThreadId(thread));
            continue;
        }
        if (woke != WAIT_OBJECT_0 + 1) return;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The apply thread whose job runs on this thread, for DeviceJobPause.
thread_local CApplyThread* t_jobThread = nullptr;

} // namespace

CApplyThread::~CApplyThread() {
    Stop();
}

bool CApplyThread::Start(CHidDev* device, DeviceKind kind, HWND notifyWindow, SnapshotSource source) {
    if (m_hThread) return false;
    CopyText(m_szTitle, kProgressWindowTitle);
    m_pDev = device;
    m_nFlags = 0;
    m_nMsg = kProgressMessage;
    m_bBusy = 0;
    m_bStopping = 0;
    m_kind = kind;
    m_hNotify = notifyWindow;
    m_source = std::move(source);
    // Manual reset: a job's pause may see the event before the thread's own wait does.
    m_hExitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hSemaphore = CreateSemaphoreW(nullptr, 0, kApplyRequestsMax, nullptr);
    std::lock_guard<std::mutex> lock(m_jobLock);
    if (m_hExitEvent && m_hSemaphore) m_hThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
    if (!m_hThread) {
        WriteLog(L"ApplyThread: cannot start, err=%d", GetLastError());
        Release();
        return false;
    }
    if (!m_jobs.empty()) ReleaseSemaphore(m_hSemaphore, static_cast<LONG>(m_jobs.size()), nullptr);
    return true;
}

bool CApplyThread::RequestWithProgress(DeviceJob followUp) {
    if (!m_hThread) return false;
    // The pad's full apply is not queued behind a running one.
    if (m_kind == kPadDevice && IsBusy()) return false;
    const DWORD flags = m_kind == kMouseDevice ? kMouseFullApply : kOtherFullApply;
    return Enqueue(flags, m_source ? m_source(flags) : nullptr, &followUp);
}

void CApplyThread::Request(DWORD flags) {
    if (!m_hThread) return;
    flags &= ~static_cast<DWORD>(kApplyProgressWindow);
    Enqueue(flags, m_source ? m_source(flags) : nullptr, nullptr);
}

bool CApplyThread::Enqueue(DWORD flags, std::unique_ptr<ApplySnapshot> snapshot, DeviceJob* followUp) {
    std::lock_guard<std::mutex> lock(m_jobLock);
    if (m_pending) {
        m_pending->flags |= flags;
        // A rewrite from scratch that the older request took over stays asked for.
        if (snapshot && m_pending->snapshot && m_pending->snapshot->reset) snapshot->reset = true;
        m_pending->snapshot = std::move(snapshot);
        if (followUp && (followUp->work || followUp->done)) m_pending->followUp = std::move(*followUp);
        InterlockedExchange(&m_nFlags, static_cast<LONG>(m_pending->flags));
        return true;
    }
    auto pending = std::make_unique<PendingApply>();
    pending->flags = flags;
    pending->snapshot = std::move(snapshot);
    if (followUp) pending->followUp = std::move(*followUp);
    if (!ReleaseSemaphore(m_hSemaphore, 1, nullptr)) {
        WriteLog(L"ApplyThread: request dropped, %d pending", kApplyRequestsMax);
        return false;
    }
    m_pending = std::move(pending);
    InterlockedExchange(&m_nFlags, static_cast<LONG>(flags));
    return true;
}

std::unique_ptr<CApplyThread::PendingApply> CApplyThread::TakePending() {
    std::lock_guard<std::mutex> lock(m_jobLock);
    return std::move(m_pending);
}

DWORD CApplyThread::PendingFlags() {
    std::lock_guard<std::mutex> lock(m_jobLock);
    return m_pending ? m_pending->flags : 0;
}

bool CApplyThread::RunJob(DeviceJob job) {
    std::lock_guard<std::mutex> lock(m_jobLock);
    m_jobs.push_back(std::make_unique<DeviceJob>(std::move(job)));
    // A device event can come before the thread runs (while the window still starts): the job waits for
    // the thread, which is released once for every queued job when it starts.
    if (!m_hThread) return true;
    if (ReleaseSemaphore(m_hSemaphore, 1, nullptr)) return true;
    m_jobs.pop_back();
    WriteLog(L"ApplyThread: job dropped, %d pending", kApplyRequestsMax);
    return false;
}

bool CApplyThread::Idle() {
    std::lock_guard<std::mutex> lock(m_jobLock);
    return m_jobs.empty() && !m_bJobRunning && !m_pending && !IsBusy();
}

std::unique_ptr<DeviceJob> CApplyThread::NextJob() {
    std::lock_guard<std::mutex> lock(m_jobLock);
    if (m_jobs.empty()) return nullptr;
    std::unique_ptr<DeviceJob> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_bJobRunning = true;
    return job;
}

void CApplyThread::RunAndReport(std::unique_ptr<DeviceJob> job) {
    t_jobThread = this;
    job->result = job->work ? job->work() : 0;
    t_jobThread = nullptr;
    // The window frees the job; when the window is gone the job is freed here.
    if (!m_hNotify || !PostMessageW(m_hNotify, kDeviceJobDoneMessage, 0, reinterpret_cast<LPARAM>(job.get())))
        job.reset();
    else
        job.release();
    std::lock_guard<std::mutex> lock(m_jobLock);
    m_bJobRunning = false;
}

bool DeviceJobPause(DWORD ms) {
    if (!t_jobThread) {
        ClockSleep(ms);
        return true;
    }
    return !ClockSleepUnless(t_jobThread->m_hExitEvent, ms);
}

void FinishDeviceJob(LPARAM jobParam) {
    std::unique_ptr<DeviceJob> job(reinterpret_cast<DeviceJob*>(jobParam));
    if (job && job->done) job->done(job->result);
}

void CApplyThread::Stop() {
    if (m_hThread) {
        InterlockedExchange(&m_bStopping, 1);
        SetEvent(m_hExitEvent);
        WaitForThreadEnd(m_hThread);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    Release();
    std::lock_guard<std::mutex> lock(m_jobLock);
    m_jobs.clear();
    m_pending.reset();
}

void CApplyThread::Release() {
    if (m_hExitEvent) CloseHandle(m_hExitEvent);
    if (m_hSemaphore) CloseHandle(m_hSemaphore);
    m_hExitEvent = m_hSemaphore = nullptr;
}

DWORD WINAPI CApplyThread::ThreadProc(void* self) {
    static_cast<CApplyThread*>(self)->Run();
    return 0;
}

void CApplyThread::Run() {
    WriteLog(L"ApplyThread Start");
    // The exit event comes first, so shut-down wins over requests still counted in the semaphore.
    HANDLE waits[2] = {m_hExitEvent, m_hSemaphore};
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
            WriteLog(L"thread exit");
            return;
        }
        if (std::unique_ptr<DeviceJob> job = NextJob())
            RunAndReport(std::move(job));
        else
            ServeRequest();
    }
}

HWND CApplyThread::FindProgressWindow() const {
    for (int look = 0; look < kWindowLooks && !m_bStopping; ++look) {
        ClockSleep(kWindowLookMs);
        if (HWND window = FindOwnWindow(m_szTitle)) return window;
    }
    return nullptr;
}

void CApplyThread::ServeRequest() {
    // Busy from the moment the request is taken, so that a second pad request cannot slip in while
    // this one is still looking for its progress window. From here on the request is the thread's own:
    // what the window asks for meanwhile becomes the next request.
    InterlockedExchange(&m_bBusy, 1);
    std::unique_ptr<PendingApply> request = TakePending();
    if (!request) {
        InterlockedExchange(&m_bBusy, 0);
        return;
    }
    CHidDrv* driver = m_pDev ? m_pDev->m_pDrv : nullptr;
    HANDLE device = driver ? driver->GetMainHandle() : nullptr;
    const DWORD flags = request->flags;
    HWND window = (flags & kApplyProgressWindow) ? FindProgressWindow() : nullptr;
    WriteLog(L"Start Apply: hDevice=0x%x, nFlag=0x%x, hWnd=0x%x, bGoNoDev=%x", LogHandle(device), flags,
             LogWindow(window), gVar.GoWithNoDev);
    DeviceJob followUp = std::move(request->followUp);
    if (!device && !gVar.GoWithNoDev) {
        // The window asks for an apply with progress only while the device is there: without a handle now
        // it went between the request and this thread, and the user who is watching the progress is told
        // that the settings did not reach it. A background request just ends.
        const bool vanished = (flags & kApplyProgressWindow) && !m_bStopping;
        if (vanished) SystemMessageBox(window, kFailedText, L"Error", MB_ICONWARNING);
        if (window) PostMessageW(window, WM_CLOSE, 0, 0);
        InterlockedExchange(&m_bBusy, 0);
        Notify(vanished ? kApplyFailed : kApplySkippedNoDevice, flags);
        return;
    }
    int result = 0;
    if (m_pDev && request->snapshot) {
        ScopedFineTimer fineTimer;
        result = m_pDev->ApplySetting(*request->snapshot, window, m_nMsg, flags);
    }
    // At shut-down nobody is left to read the message, and it would hold the shut-down up.
    if (!result && !m_bStopping) SystemMessageBox(window, kFailedText, L"Error", MB_ICONWARNING);
    // Posted before the progress window's close, so the window has the result when its modal loop ends.
    if (followUp.work || followUp.done) {
        {
            std::lock_guard<std::mutex> lock(m_jobLock);
            m_bJobRunning = true;
        }
        RunAndReport(std::make_unique<DeviceJob>(std::move(followUp)));
    }
    if (window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        ClockSleep(kBetweenClosesMs);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    WriteLog(L"Apply Over");
    InterlockedExchange(&m_bBusy, 0);
    Notify(result ? kApplySucceeded : kApplyFailed, flags);
}

void CApplyThread::Notify(ApplyOutcome outcome, DWORD flags) const {
    if (m_hNotify) PostMessageW(m_hNotify, kApplyEndedMessage, outcome, ApplyEndedParam(m_kind, flags));
}
