#pragma once
// CApplyThread: the background thread that writes one device (mouse, keyboard or pad). It sleeps until a
// request releases its semaphore, then calls the device model's apply operation with the snapshot the
// request carries (the profile and what the apply needs besides, copied when the request was made). A
// request may ask for the progress window ("MyProgressDlg", kProgressMessage), which the requesting window
// runs modally; the thread finds it by its title, lets the model post the progress and closes it at the
// end. A failed apply shows "   Update settings failed!      ".
//
// Use from the window thread:
//   Start(device model, kind, window, snapshot source)
//                                      at start-up; `window` receives kApplyEndedMessage after each
//                                      request (wParam an ApplyOutcome, lParam the flags it ran with and the
//                                      device kind: ApplyEndedFlags, ApplyEndedDevice); every
//                                      request calls the source, on the requesting thread, for its snapshot.
//   RequestWithProgress()              the full apply with progress window (0x802F mouse, 0x8007
//                                      keyboard and pad); false when the request was dropped (a busy
//                                      pad), in which case no progress window must be shown.
//   Request(flags)                     an apply without window (bit 0x8000 is cleared).
//   RunJob(job)                        other device work (finding the device again, switching its mode):
//                                      it runs on this thread in turn with the applies, so the window
//                                      thread never waits on the device; the result comes back to the
//                                      window as kDeviceJobDoneMessage, whose handler calls FinishDeviceJob.
//   IsBusy()                           while an apply runs.
//   Stop()                             at shut-down: waits for a running apply to end, runs no pending
//                                      request, and ends the thread; a failure box the thread shows
//                                      meanwhile is closed, not waited for. Safe to call twice.
// Requests never wait: they store their flags and snapshot and release the semaphore (counted up to 100).
// A request that the thread has not taken yet merges with the next one: the flags add up and the newer
// snapshot replaces the older, so quick edits of different parts all reach the device, in one apply with
// the newest values. A request the thread has taken is never changed: what arrives while it runs is the
// next apply, with the flags present (added up) when that one starts.

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "device/hid/ApplySnapshot.h"
#include "device/hid/DeviceKind.h"

class CHidDev;

// What kApplyEndedMessage reports in wParam.
enum ApplyOutcome : WPARAM {
    kApplyFailed = 0,
    kApplySucceeded = 1,
    kApplySkippedNoDevice = 2, // the device was absent and GoWithNoDev is off: nothing was written
};

inline constexpr UINT kApplyEndedMessage = WM_APP + 67;
inline constexpr UINT kDeviceJobDoneMessage = WM_APP + 68; // lParam: the DeviceJob, for FinishDeviceJob

// kApplyEndedMessage's lParam: the flags the request ran with, and above them the device it wrote (the
// window keeps one account per device).
inline constexpr LPARAM ApplyEndedParam(DeviceKind kind, DWORD flags) {
    return static_cast<LPARAM>(flags) | (static_cast<LPARAM>(kind) << 32);
}
inline constexpr DWORD ApplyEndedFlags(LPARAM ended) {
    return static_cast<DWORD>(ended & 0xFFFFFFFF);
}
inline constexpr DeviceKind ApplyEndedDevice(LPARAM ended) {
    return static_cast<DeviceKind>((ended >> 32) & 0xFF);
}

// Device work for an apply thread and what the window then does with its result.
struct DeviceJob {
    std::function<int()> work;     // runs on the device's thread
    std::function<void(int)> done; // runs on the window's thread with work's result (may be empty)
    int result = 0;
};
// The window's handler of kDeviceJobDoneMessage: runs the job's `done` and frees the job.
void FinishDeviceJob(LPARAM job);
// For a job's waits between tries: sleeps `ms` on the job's thread, or ends early and answers false when
// the thread is being stopped, so that closing the program never waits for a search to run out. Outside an
// apply thread it just sleeps and answers true.
bool DeviceJobPause(DWORD ms);
inline constexpr wchar_t kProgressWindowTitle[] = L"MyProgressDlg";
inline constexpr LONG kApplyRequestsMax = 100;

class CApplyThread {
public:
    // What a request with `flags` writes: a snapshot of the window's current profile and state, taken on the
    // thread that makes the request; null when there is no profile.
    using SnapshotSource = std::function<std::unique_ptr<ApplySnapshot>(DWORD flags)>;

    CApplyThread() = default;
    ~CApplyThread();
    CApplyThread(const CApplyThread&) = delete;
    CApplyThread& operator=(const CApplyThread&) = delete;

    // Creates the events and the thread. False when one could not be made (nothing is left running).
    bool Start(CHidDev* device, DeviceKind kind, HWND notifyWindow, SnapshotSource source);
    // `followUp`, when given, runs on the thread after the apply and before the progress window closes;
    // its result reaches the window before the progress window's modal loop ends.
    bool RequestWithProgress(DeviceJob followUp = {});
    void Request(DWORD flags);
    // Queues `job`; a job queued before Start runs once the thread starts. False (and the job is dropped)
    // when the queue is full.
    bool RunJob(DeviceJob job);
    bool IsBusy() const { return m_bBusy != 0; }
    // No apply runs and no job is queued or running.
    bool Idle();
    void Stop();
    // Flags of the request that waits for the thread (0 when none waits).
    DWORD PendingFlags();

    // The record's fields, in their fixed order.
    wchar_t m_szTitle[32] = {}; // the progress window's title
    CHidDev* m_pDev = nullptr;
    HANDLE m_hSemaphore = nullptr;
    HANDLE m_hExitEvent = nullptr;
    volatile LONG m_nFlags = 0; // of the request waiting to be taken (or last taken)
    UINT m_nMsg = 0;
    volatile LONG m_bBusy = 0;

private:
    // A request the thread has not taken yet.
    struct PendingApply {
        DWORD flags = 0;
        std::unique_ptr<ApplySnapshot> snapshot;
        DeviceJob followUp; // of a full apply: runs after it, before its progress window closes
    };

    static DWORD WINAPI ThreadProc(void* self);
    // Adds `flags` and the newest snapshot to the waiting request, or makes one and wakes the thread.
    bool Enqueue(DWORD flags, std::unique_ptr<ApplySnapshot> snapshot, DeviceJob* followUp);
    std::unique_ptr<PendingApply> TakePending();
    void Run();
    void ServeRequest();
    // Takes the next queued job, or null when none is queued.
    std::unique_ptr<DeviceJob> NextJob();
    // Runs `job` here and hands it to the window.
    void RunAndReport(std::unique_ptr<DeviceJob> job);
    HWND FindProgressWindow() const;
    void Notify(ApplyOutcome outcome, DWORD flags) const;
    void Release();

    DeviceKind m_kind = kMouseDevice;
    HWND m_hNotify = nullptr;
    SnapshotSource m_source;
    HANDLE m_hThread = nullptr;
    volatile LONG m_bStopping = 0;
    std::mutex m_jobLock; // guards the three members below
    std::deque<std::unique_ptr<DeviceJob>> m_jobs;
    bool m_bJobRunning = false;
    std::unique_ptr<PendingApply> m_pending;
};
