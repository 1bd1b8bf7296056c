#pragma once
// CDeviceSession: everything that talks to the devices, beside the main window that owns it — the device
// models with their drivers (chosen by the family table), the search for them at start, one apply thread
// per device (which also runs every other device job), and the keyboard monitor. The window thread makes
// every request; a request carries a snapshot of what it writes, taken here when it is made, and results
// come back by posted message (kApplyEndedMessage, kDeviceJobDoneMessage, kMsgSwitchKeyReport), whose
// handlers the window calls on its own thread.

#include <windows.h>

#include <functional>
#include <memory>

#include "device/apply/ApplyThread.h"
#include "device/apply/DeviceSearch.h"
#include "device/apply/KbMonitor.h"
#include "device/hid/DeviceKind.h"

class CHidDev;
struct ApplySnapshot;
struct ProfileRecord;

class CDeviceSession {
public:
    CDeviceSession() = default;
    ~CDeviceSession();
    CDeviceSession(const CDeviceSession&) = delete;
    CDeviceSession& operator=(const CDeviceSession&) = delete;

    // --- Start-up, in this order ---
    // Makes the models the configuration asks for. The text of the first configured device without a model
    // ("No Mouse Assigned", "No Keyboard Assigned", "No Mouse Pad Assigned"), or null.
    const wchar_t* CreateModels();
    // Where requests take the profile they write (the window's current profile; called on its thread).
    void SetProfileSource(std::function<ProfileRecord*()> currentProfile);
    // The search at start runs on a thread of its own and posts kSearchEndedMessage to `window` at its end;
    // FinishSearch (its handler) takes over what it found, starts the device threads and gives the presence
    // bits: mouse 1, keyboard 2, pad 4. The device threads start only then: two exchanges at once on one
    // device take each other's replies. Jobs and applies asked for during the search wait for them.
    void StartSearch(HWND window);
    void WaitForDrivers();
    int FinishSearch(HWND window);
    bool Searching() const { return m_deviceSearch.Running(); }
    // Starts the keyboard monitor's thread (when switch keys are configured); OpenKbMonitor opens its
    // interface once the search is over.
    void StartKeyboardMonitor(HWND window);
    bool OpenKbMonitor();

    // --- What the window asks ---
    CHidDev* Model(DeviceKind kind) const;
    CHidDev* MonitorKeyboard() const { return m_pDevKbSwitch.get(); }
    CKbMonitor* KbMonitor() const { return m_pKbMonitor.get(); }
    // Whether the device is there; false while the search still looks (its driver is the search's then).
    bool DevicePresent(DeviceKind kind) const;
    // The device kind whose model this is (the switch keyboard counts as the keyboard), or kNoDevice.
    DeviceKind KindOf(const CHidDev* model) const;

    // Writes the parts `flags` names of the current profile into the device, in the background. Merges with
    // a request the thread has not taken yet; one asked for during the search is made when it ends.
    void RequestApply(DeviceKind kind, DWORD flags);
    // The full apply with the progress window ("MyProgressDlg"); false when it was dropped (a busy pad), in
    // which case no progress window must be shown. `followUp` runs on the device's thread after the apply.
    bool RequestWithProgress(DeviceKind kind, DeviceJob followUp = {});
    bool ApplyBusy(DeviceKind kind);
    // Runs `work` on the thread of `model`'s device, in turn with its applies; then `done` with the result
    // on the window's thread.
    void RunOnDeviceThread(CHidDev* model, std::function<int()> work, std::function<void(int)> done);
    // A job for RequestWithProgress that reads the mouse's mode after the apply and hands it to `show` (0 to
    // 2, or -1) on the window thread; empty without a mouse.
    DeviceJob MouseModeRead(std::function<void(int)> show);
    // The window's handler of kMsgSwitchKeyReport: a key-set switch key stores its key set in the current
    // profile, asks the mouse for the key-set job and posts 1435 to `window`.
    void OnSwitchKeyReport(WPARAM value, HWND window);

    // Stops the keyboard monitor, the apply threads (a running apply ends first; what waits is dropped) and
    // the drivers, and deletes the models. Safe to call twice.
    void Shutdown();

    // For tests and the window's own checks.
    CApplyThread* ApplyThreadOf(DeviceKind kind);

private:
    void StartThreads(HWND window);
    // The snapshot a request of `kind` with `flags` writes; a rewrite from scratch asked for on the model
    // (m_bReset) goes into it and is taken over when the request will write the device.
    std::unique_ptr<ApplySnapshot> SnapshotFor(DeviceKind kind, DWORD flags);

    std::function<ProfileRecord*()> m_currentProfile;
    std::unique_ptr<CHidDev> m_pDevMs;
    std::unique_ptr<CHidDev> m_pDevKb;
    std::unique_ptr<CHidDev> m_pDevPad;
    std::unique_ptr<CHidDev> m_pDevKbSwitch; // the keyboard interface that carries the key-set switch keys
    CDeviceSearch m_deviceSearch;           // after the models: it is finished before they go
    CApplyThread m_applyMs, m_applyKb, m_applyPad;
    std::unique_ptr<CKbMonitor> m_pKbMonitor;
    DWORD m_heldFlags[4] = {}; // by DeviceKind: parts asked for during the search
};
