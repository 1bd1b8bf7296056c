#pragma once
// CDeviceEvents: how the main window reacts to device events — plug-in and removal notices, the mouse's
// behaviour reports (DPI, mode and report-rate buttons), the key-set switches of the keyboard monitor —
// plus the mode operations and the log-off reaction. It reaches the main window only through
// DeviceEventHost, so it can be driven without one. Whatever talks to a device (finding it again, closing
// its handles, switching its mode) runs on that device's own thread; the window goes on with the result.

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class CHidDev;
class CKbMonitor;
struct ProfileRecord;

// What the device-event handling needs from the main window. Each "page" operation does nothing when the
// window has no such page; the window decides that itself.
class DeviceEventHost {
public:
    virtual ~DeviceEventHost() = default;
    // Device models (null when the configuration has none).
    virtual CHidDev* Mouse() = 0;
    virtual CHidDev* Keyboard() = 0;
    virtual CHidDev* Pad() = 0;
    virtual CHidDev* MonitorKeyboard() = 0;
    virtual CKbMonitor* KbMonitor() = 0;
    // Runs `work` on the thread that talks to `model`'s device (never the window's), in turn with that
    // device's other work, then `done` with its result on the window's thread.
    virtual void RunOnDeviceThread(CHidDev* model, std::function<int()> work, std::function<void(int)> done) = 0;
    virtual ProfileRecord* CurrentProfile() = 0;
    // Shows the fading notice when the notice window exists.
    virtual void ShowNotice(const std::wstring& title, const std::wstring& value, const std::wstring& second) = 0;
    // The DPI page selects level `index`.
    virtual void SelectDpiLevel(int index) = 0;
    // Whether the report-rate page exists, and it shows the profile's current report rate again.
    virtual bool HasReportRatePage() = 0;
    virtual void ShowReportRate() = 0;
    // The mode buttons follow the profile's current mode and every mouse page shows the profile again.
    virtual void RefreshModeDisplay() = 0;
    // The mouse key page and the DPI page take the layout of a new sensor.
    virtual void ReloadSensorPages() = 0;
    // The device-status button shows a present or a missing mouse (when the button exists).
    virtual void ShowDeviceStatus(bool mousePresent) = 0;
    // The mouse key page shows key set `keySet`.
    virtual void ShowKeySet(int keySet) = 0;
    virtual void PostClose() = 0;
    virtual void HideWindow() = 0;
    // The platform's default answer to WM_QUERYENDSESSION (non-zero allows it).
    virtual LRESULT DefaultQueryEndSession() = 0;
    virtual void ExitCommand() = 0;
};

class CDeviceEvents {
public:
    explicit CDeviceEvents(DeviceEventHost& host) : m_host(host) {}

    // WM_DEVICECHANGE: arrival (0x8000) and removal (0x8004) of a device interface; other events are
    // ignored. `data` is the broadcast record (DEV_BROADCAST_DEVICEINTERFACE_W for interface events).
    LRESULT OnDeviceChange(WPARAM event, LPARAM data);
    // The same for a known device path (what OnDeviceChange does once it has the path).
    void OnArrival(const wchar_t* devicePath);
    void OnRemoval(const wchar_t* devicePath);
    // kMsgDeviceBehavior: the mouse's behaviour report. Returns 1.
    LRESULT OnDeviceBehavior(WPARAM packed);
    // kMsgMonitorNotify: only logged. Returns 1.
    LRESULT OnMonitorNotify(WPARAM value);
    // kMsgKeySetSwitch: key set 0 to 2 chosen on the keyboard. Returns 1.
    LRESULT OnKeySetSwitch(WPARAM keySet);
    LRESULT OnQueryEndSession();
    // Brings the profile's current mode into line with the mode the mouse reported (g_nCurMode).
    void SyncMode();
    // Makes `mode` (0 to 2) the profile's current mode; with `write` the mouse is switched too.
    void SwitchMode(int mode, bool write);
    // The mouse was found (again): a new sensor gives the profile its defaults, the profile's mode follows
    // the mouse's, and the status shows the mouse present.
    void MouseFound();

private:
    // Plug and unplug notices of one device, counted. A device's search or release is queued behind the
    // work its thread is doing; by the time it runs, a newer notice of the same device may have come (a
    // storm of quick unplugs and plugs), and then only the newest one is worth doing: the older ones pass
    // over without waiting, instead of replaying every plug and unplug one slow search after another.
    enum PresenceSlot { kMousePresence, kKeyboardPresence, kPadPresence, kPresenceSlots };
    struct PresenceNotices {
        std::atomic<unsigned> count[kPresenceSlots] = {};
        // Read on the device's thread: false once a newer notice of the device came.
        bool Latest(PresenceSlot slot, unsigned notice) const { return count[slot].load() == notice; }
    };
    // What a passed-over search or release gives its window half.
    static constexpr int kStaleNotice = -1;
    unsigned NewNotice(PresenceSlot slot) { return ++m_notices->count[slot]; }

    void MouseArrived();
    void RemovalDone();
    void KeyboardArrived();
    void PadArrived();
    bool AnyDevicePresent();
    void StoreMode(ProfileRecord& profile, int mode);

    DeviceEventHost& m_host;
    // Shared with the jobs, which may outlive this object on their thread.
    std::shared_ptr<PresenceNotices> m_notices = std::make_shared<PresenceNotices>();
};
