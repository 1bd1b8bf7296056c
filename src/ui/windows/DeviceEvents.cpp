// Device events of the main window: plug-in and removal, behaviour reports, key-set switches, modes.
#include "ui/windows/DeviceEvents.h"

#include <dbt.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/apply/ApplyThread.h"
#include "device/apply/DeviceBehavior.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "device/apply/KbMonitor.h"
#include "device/hid/MouseReported.h"
#include "records/ProfileRecord.h"

namespace {

// Each plug-in search tries this many times, and each try first pauses through DeviceJobPause.
constexpr int kArrivalTries = 3;

// Only FindDev() == 1 counts as found. A missing model or driver counts as not found.
bool DriverFinds(CHidDev* model) { return model && model->m_pDrv && model->m_pDrv->FindDev() == 1; }

void ClearDriver(CHidDev* model) {
    if (model && model->m_pDrv) model->m_pDrv->ClearHandle();
}

bool HasMainHandle(CHidDev* model) {
    return model && model->m_pDrv && model->m_pDrv->GetMainHandle() != nullptr;
}

// A pointer as the 32-bit number the log line prints (it only tells null from set).
unsigned LowBits(const void* pointer) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

LRESULT CDeviceEvents::OnDeviceChange(WPARAM event, LPARAM data) {
    // Other device-change events are ignored but still answered TRUE.
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return TRUE;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    const wchar_t* path = nullptr;
    // A path is read only from device-interface broadcasts. An arrival without one is dropped, but
    // a removal is passed on even with a null path.
    if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
        path = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header)->dbcc_name;
    if (event == DBT_DEVICEARRIVAL) {
        if (path) OnArrival(path);
    } else {
        OnRemoval(path);
    }
    return TRUE;
}

void CDeviceEvents::OnArrival(const wchar_t* devicePath) {
    WriteLog(L"arrive device:  %s", devicePath);
    switch (MatchDevicePath(devicePath)) {
    case PluggedDevice::Mouse: MouseArrived(); break;
    case PluggedDevice::Keyboard: KeyboardArrived(); break;
    case PluggedDevice::Pad: PadArrived(); break;
    case PluggedDevice::None: break;
    }
}

void CDeviceEvents::MouseArrived() {
    WriteLog(L"Device MS IN");
    CHidDev* mouse = m_host.Mouse();
    if (!mouse) return;
    // A new notice makes earlier jobs for the same slot stale. The job checks Latest both before
    // and after its pause, so a later plug or unplug ends it.
    const unsigned notice = NewNotice(kMousePresence);
    // What the search read from the mouse is handed to the window with the job's result.
    auto findings = std::make_shared<MouseFindings>();
    m_host.RunOnDeviceThread(
        mouse,
        [mouse, findings, notices = m_notices, notice] {
            for (int attempt = 0; attempt < kArrivalTries; ++attempt) {
                if (!notices->Latest(kMousePresence, notice)) return kStaleNotice;
                // A pause that returns false ends the job as not found.
                if (!DeviceJobPause(1000)) return 0;
                if (!notices->Latest(kMousePresence, notice)) return kStaleNotice;
                if (DriverFinds(mouse)) {
                    *findings = mouse->m_pDrv->Findings();
                    return 1;
                }
            }
            return 0;
        },
        [this, findings](int found) {
            // Stale or failed searches leave the window unchanged.
            if (found != 1) return;
            TakeMouseFindings(*findings);
            MouseFound();
        });
}

void CDeviceEvents::MouseFound() {
    ProfileRecord* profile = m_host.CurrentProfile();
    const uint32_t sensor = gVar.ms.CurSensor;
    // With auto-switch on and a sensor that differs from the profile's, the sensor defaults and
    // pages are reloaded before the mode is synced.
    if (gVar.ms.AutoSw && profile && sensor != profile->msSensorId) {
        WriteLog(L"Init UI Layout for 0x%x", sensor);
        m_host.Mouse()->SetSensorDefaults(profile, sensor);
        m_host.ReloadSensorPages();
    }
    SyncMode();
    m_host.ShowDeviceStatus(true);
}

void CDeviceEvents::KeyboardArrived() {
    WriteLog(L"Device KB IN");
    CHidDev* keyboard = m_host.Keyboard();
    CHidDev* monitor = m_host.MonitorKeyboard();
    CKbMonitor* kbMonitor = m_host.KbMonitor();
    if (!keyboard && !monitor) return;
    const bool haveProfile = m_host.CurrentProfile() != nullptr;
    const unsigned notice = NewNotice(kKeyboardPresence);
    m_host.RunOnDeviceThread(
        keyboard ? keyboard : monitor,
        [keyboard, monitor, kbMonitor, haveProfile, notices = m_notices, notice] {
            for (int attempt = 0; attempt < kArrivalTries; ++attempt) {
                if (!notices->Latest(kKeyboardPresence, notice)) return kStaleNotice;
                if (!DeviceJobPause(1000)) return 0;
                if (!notices->Latest(kKeyboardPresence, notice)) return kStaleNotice;
                // The monitor path succeeds only if the monitor is found, the monitor opens and
                // KbFw is 0; otherwise the keyboard itself is searched in the same try.
                if (monitor && DriverFinds(monitor) && kbMonitor && kbMonitor->OpenKbMonitor(haveProfile) &&
                    gVar.KbFw == 0)
                    return 1;
                if (DriverFinds(keyboard)) return 1;
            }
            return 0;
        },
        nullptr);
}

void CDeviceEvents::PadArrived() {
    WriteLog(L"Device PAD IN");
    CHidDev* pad = m_host.Pad();
    if (!pad) return;
    const unsigned notice = NewNotice(kPadPresence);
    m_host.RunOnDeviceThread(
        pad,
        [pad, notices = m_notices, notice] {
            for (int attempt = 0; attempt < kArrivalTries; ++attempt) {
                if (!notices->Latest(kPadPresence, notice)) return kStaleNotice;
                // The pad pauses for 100, where the mouse and keyboard pause for 1000.
                if (!DeviceJobPause(100)) return 0;
                if (!notices->Latest(kPadPresence, notice)) return kStaleNotice;
                if (DriverFinds(pad)) return 1;
            }
            return 0;
        },
        nullptr);
}

void CDeviceEvents::OnRemoval(const wchar_t* devicePath) {
    // The handles are closed on the device's own thread, so a search of the same device still running
    // there (after a quick unplug and plug) is never cut off halfway.
    auto clearOnDeviceThread = [this](CHidDev* model, CHidDev* second, PresenceSlot slot) {
        // The second device stands in when the first is absent. With neither, RemovalDone runs at
        // once.
        if (!model) model = second;
        if (!model) {
            RemovalDone();
            return;
        }
        const unsigned notice = NewNotice(slot);
        m_host.RunOnDeviceThread(
            model,
            [model, second, slot, notices = m_notices, notice] {
                // A newer plug-in notice searches the device anew, which closes these handles first.
                if (!notices->Latest(slot, notice)) return kStaleNotice;
                ClearDriver(model);
                // A keyboard removal also clears the monitor keyboard's handles.
                if (second != model) ClearDriver(second);
                return 1;
            },
            [this, slot](int cleared) {
                // A stale clear means a newer notice owns the slot, so neither the status nor
                // RemovalDone is touched.
                if (cleared == kStaleNotice) return;
                // Only a mouse removal hides the device status.
                if (slot == kMousePresence) m_host.ShowDeviceStatus(false);
                RemovalDone();
            });
    };
    switch (MatchDevicePath(devicePath)) {
    case PluggedDevice::Mouse:
        WriteLog(L"Device MS OUT");
        clearOnDeviceThread(m_host.Mouse(), nullptr, kMousePresence);
        return;
    case PluggedDevice::Keyboard:
        WriteLog(L"Device KB OUT");
        clearOnDeviceThread(m_host.Keyboard(), m_host.MonitorKeyboard(), kKeyboardPresence);
        return;
    case PluggedDevice::Pad:
        WriteLog(L"Device PAD OUT");
        clearOnDeviceThread(m_host.Pad(), nullptr, kPadPresence);
        return;
    case PluggedDevice::None: break;
    }
    RemovalDone();
}

void CDeviceEvents::RemovalDone() {
    // Something happens only once no mouse, keyboard or pad holds a main handle: the window closes
    // with ExitOnPlugOut, or hides when TrayIcon is 1.
    if (AnyDevicePresent()) return;
    if (gVar.ExitOnPlugOut)
        m_host.PostClose();
    else if (gVar.TrayIcon == 1)
        m_host.HideWindow();
}

bool CDeviceEvents::AnyDevicePresent() {
    return HasMainHandle(m_host.Mouse()) || HasMainHandle(m_host.Keyboard()) || HasMainHandle(m_host.Pad());
}

LRESULT CDeviceEvents::OnDeviceBehavior(WPARAM packed) {
    const BehaviorReport report = UnpackBehaviorReport(packed);
    WriteLog(L"OnDeviceBehavior  Buffer= %x %x %x %x, nPopByte1=%d", report.mode, report.level, report.unused,
             report.rateCode, gVar.ms.PopByte1);
    // Reports with level 0 are ignored.
    if (report.level == 0) return 1;
    ProfileRecord* profile = m_host.CurrentProfile();
    CHidDev* mouse = m_host.Mouse();
    if (!profile || !pSensorCfg || !mouse) {
        // Logs which of the three was missing.
        WriteLog(L"pFile=0x%x, pSensorCfg=0x%x, pDevMs=0x%x", LowBits(profile), LowBits(pSensorCfg), LowBits(mouse));
        return 1;
    }
    if (!HasMainHandle(mouse)) {
        WriteLog(L"589");
        return 1;
    }
    const BehaviorChange change = InterpretBehavior(report, *profile, *pSensorCfg, gVar.ms.CurSensor);
    // A negative level index means the report changes nothing.
    if (change.levelIndex < 0) return 1;
    // The level is remembered per mode, for modes 1..kMouseModeCount only, at index mode-1.
    if (report.mode >= 1 && report.mode <= kMouseModeCount) g_nCurDpiLevel[report.mode - 1] = change.levelIndex;
    if (gVar.ms.Pop) m_host.ShowNotice(change.title, change.value, change.secondValue);
    m_host.SelectDpiLevel(change.levelIndex);
    // The new mode is stored and shown but not written back to the mouse.
    if (change.newMode >= 0 && change.newMode != profile->msCurMode) {
        WriteLog(L"SwitchMode to %d", change.newMode);
        StoreMode(*profile, change.newMode);
    }
    // A rate of 0 is skipped. A known rate is stored in the current mode, with the index clamped
    // to a valid mode.
    const uint32_t rate = ReportRateOfCode(report.rateCode);
    if (rate != 0 && m_host.HasReportRatePage()) {
        profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)].reportRate = rate;
        m_host.ShowReportRate();
    }
    return 1;
}

LRESULT CDeviceEvents::OnMonitorNotify(WPARAM value) {
    // Only logged. The low byte is major and the next byte is minor; 0x0203 logs major 3, minor 2.
    WriteLog(L"OnMonitorNotify  nMajor=%x, nMinor=%x", static_cast<unsigned>(value & 0xFF),
             static_cast<unsigned>((value >> 8) & 0xFF));
    return 1;
}

LRESULT CDeviceEvents::OnKeySetSwitch(WPARAM keySet) {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return 1;
    // A key-set switch first forces mode 1 and writes it to the mouse. Only key sets 0..2 are
    // shown.
    if (profile->msCurMode != 1) SwitchMode(1, true);
    if (keySet <= 2) {
        WriteLog(L"SwitchKeyMode to 0x%x", static_cast<unsigned>(keySet));
        m_host.ShowKeySet(static_cast<int>(keySet));
    }
    return 1;
}

LRESULT CDeviceEvents::OnQueryEndSession() {
    // When the default handler refuses, 0 blocks the session end. With ApplyNow set, the exit
    // command runs before allowing it.
    if (!m_host.DefaultQueryEndSession()) return 0;
    WriteLog(L"OnQueryEndSession");
    if (gVar.ApplyNow) m_host.ExitCommand();
    return 1;
}

void CDeviceEvents::SyncMode() {
    WriteLog(L"SyncMode: g_nCurMode=0x%x", g_nCurMode);
    ProfileRecord* profile = m_host.CurrentProfile();
    // g_nCurMode counts from 1, so 0 or an out-of-range value is ignored. For example, g_nCurMode
    // 2 stores msCurMode 1.
    if (g_nCurMode < 1 || g_nCurMode > kMouseModeCount || !profile) return;
    WriteLog(L"SyncMode: Ms.nMode=%x", profile->msCurMode);
    if (profile->msCurMode != g_nCurMode - 1) StoreMode(*profile, g_nCurMode - 1);
}

void CDeviceEvents::SwitchMode(int mode, bool write) {
    WriteLog(L"SwitchMode to %d", mode);
    ProfileRecord* profile = m_host.CurrentProfile();
    // The mode is stored before the mouse is checked, so a missing driver still leaves the profile
    // changed, only unwritten.
    if (!profile || mode == profile->msCurMode || mode < 0 || mode >= kMouseModeCount) return;
    StoreMode(*profile, mode);
    if (!write) return;
    CHidDev* mouse = m_host.Mouse();
    if (!mouse || !mouse->m_pDrv) {
        WriteLog(L"SetMode err=0x%x", GetLastError());
        return;
    }
    m_host.RunOnDeviceThread(
        mouse,
        [mouse, mode] {
            // A failed write is only logged; the job reports 1 either way.
            if (!mouse->m_pDrv->SetMode(mode)) WriteLog(L"SetMode err=0x%x", GetLastError());
            return 1;
        },
        nullptr);
}

void CDeviceEvents::StoreMode(ProfileRecord& profile, int mode) {
    // Changes only the profile and the mode display, never the device.
    profile.msCurMode = mode;
    m_host.RefreshModeDisplay();
}
