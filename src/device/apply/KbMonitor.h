#pragma once
// The keyboard monitor: opens the consumer-control interface of the keyboard that carries the mouse's
// key-set switch keys and reads its reports on a thread of its own, which hands every report's value to
// the main window (kMsgSwitchKeyReport). On the window thread, SwitchKeySet then stores a switch key's new
// key set of device mode 1 in the current profile, asks the mouse's apply thread for the key-set job and
// posts kMsgKeySetSwitch to the main window. The main window owns one monitor for its whole life.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "device/hid/HidLibrary.h"
#include "device/hid/SharedReadHandle.h"

class CHidDev;
struct ProfileRecord;

inline constexpr UINT kMsgKeySetSwitch = 1435;
// From the monitor thread to the window: wParam a report's value (byte 1 + 256 x byte 2).
inline constexpr UINT kMsgSwitchKeyReport = WM_APP + 69;
// The keyboards whose consumer-control interface carries the switch keys.
inline constexpr int kKbMonitorVid = 0x258A;
inline constexpr int kKbMonitorPids[2] = {0x0016, 0x002A};

// What the monitor needs from the main window.
struct KbMonitorLinks {
    // The model of the keyboard interface that carries the switch keys (family chosen by KbIC), or null.
    CHidDev* monitorKeyboard = nullptr;
    // The current profile, or null (called on the window thread).
    std::function<ProfileRecord*()> currentProfile;
    // Asks the mouse's apply thread for the key-set job (sets the job and releases its semaphore once).
    std::function<void()> requestKeySetJob;
};

class CKbMonitor {
public:
    explicit CKbMonitor(KbMonitorLinks links) : m_links(std::move(links)) {}
    ~CKbMonitor();
    CKbMonitor(const CKbMonitor&) = delete;
    CKbMonitor& operator=(const CKbMonitor&) = delete;

    // Opens the monitor interface (product 0x0016, else 0x002A), replacing a handle opened before, and
    // when it opened and the window has a current profile (`haveProfile`, told by the window thread, as the
    // open may run on a device thread), switches the keyboard's switch keys on. True when the handle is open.
    bool OpenKbMonitor(bool haveProfile = true);
    // Creates the two events and starts the monitor thread posting to `window`. False when it could not.
    bool StartKbMonitor(HWND window);
    // Tells the monitor keyboard to switch its switch keys on (1) or off (0), once more after 300 ms when
    // that fails. Does nothing without the model, the KeySwVk setting, a current profile or the model's
    // device. Window thread only.
    void SetKbMonitorMode(int on);
    // Stops the thread and waits for it to end, then closes its events and thread handle.
    void Stop();

    // The key-set switch step for monitor value `value` (report byte 1 + 256 x byte 2), on the window thread
    // (the handler of kMsgSwitchKeyReport): posts 1435 to `window` for a switch key.
    void SwitchKeySet(uint16_t value, HWND window);

    HANDLE MonitorHandle() const { return m_hMonitor.Get(); }

private:
    static DWORD WINAPI ThreadProc(LPVOID self);
    void Run();
    // SetKbMonitorMode without the profile test.
    void SwitchKeys(int on);
    bool Stopping() { return InterlockedCompareExchange(&m_bStop, 0, 0) != 0; }

    KbMonitorLinks m_links;
    HidLibrary m_lib;
    SharedReadHandle m_hMonitor;
    HANDLE m_hReadEvent = nullptr;
    HANDLE m_hStopEvent = nullptr; // stops the thread; also wakes it when the monitor handle is replaced
    HANDLE m_hThread = nullptr;
    HWND m_hWnd = nullptr;
    volatile LONG m_bStop = 0;
};
