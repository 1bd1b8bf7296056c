#include "device/session/DeviceSession.h"

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/ApplySnapshot.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "device/hid/MouseReported.h"
#include "device/session/ApplySnapshotTaking.h"
#include "device/session/DeviceFamilies.h"

namespace {

constexpr DWORD kKbMonitorStopWaitMs = 50;
constexpr DWORD kApplyThreadStopWaitMs = 5;
constexpr DWORD kKeySetJobFlags = kApplyKeys | kApplyGeneral; // the key-set job of the mouse's apply thread

// Stops what the driver's Init started and closes its handles; the model deletes the driver with itself.
void CloseModel(std::unique_ptr<CHidDev>& model) {
    if (!model) return;
    if (model->m_pDrv) {
        model->m_pDrv->Stop();
        model->m_pDrv->ClearHandle();
    }
    model.reset();
}

} // namespace

CDeviceSession::~CDeviceSession() {
    Shutdown();
}

const wchar_t* CDeviceSession::CreateModels() {
    m_pDevMs = MakeConfiguredModel(DeviceRole::Mouse);
    m_pDevKb = MakeConfiguredModel(DeviceRole::Keyboard);
    m_pDevPad = MakeConfiguredModel(DeviceRole::Pad);
    m_pDevKbSwitch = MakeConfiguredModel(DeviceRole::SwitchKeyboard);
    if (gVar.MsFw && !m_pDevMs) return L"No Mouse Assigned";
    if (gVar.KbFw && !m_pDevKb) return L"No Keyboard Assigned";
    if (gVar.PadFw && !m_pDevPad) return L"No Mouse Pad Assigned";
    return nullptr;
}

void CDeviceSession::SetProfileSource(std::function<ProfileRecord*()> currentProfile) {
    m_currentProfile = std::move(currentProfile);
}

void CDeviceSession::StartSearch(HWND window) {
    m_deviceSearch.Start({m_pDevMs.get(), m_pDevKb.get(), m_pDevPad.get(), m_pDevKbSwitch.get()}, window);
}

void CDeviceSession::WaitForDrivers() {
    m_deviceSearch.WaitForDrivers();
}

int CDeviceSession::FinishSearch(HWND window) {
    const int present = m_deviceSearch.Finish();
    // The search thread has ended: what the mouse's driver read is the window's to take now.
    if (m_pDevMs && m_pDevMs->m_pDrv && (present & 1)) TakeMouseFindings(m_pDevMs->m_pDrv->Findings());
    StartThreads(window);
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice}) {
        const DWORD held = m_heldFlags[kind];
        m_heldFlags[kind] = 0;
        // Asked for while the search ran: made now for the devices that were found.
        if (held && (DevicePresent(kind) || gVar.GoWithNoDev)) RequestApply(kind, held);
    }
    return present;
}

void CDeviceSession::StartThreads(HWND window) {
    auto source = [this](DeviceKind kind) {
        return [this, kind](DWORD flags) { return SnapshotFor(kind, flags); };
    };
    if (m_pDevMs) m_applyMs.Start(m_pDevMs.get(), kMouseDevice, window, source(kMouseDevice));
    // The keyboard's thread also serves the key-switch keyboard interface (finding it again after a
    // plug-in), so it runs when either is configured.
    if (m_pDevKb || m_pDevKbSwitch) m_applyKb.Start(m_pDevKb.get(), kKeyboardDevice, window, source(kKeyboardDevice));
    if (m_pDevPad) m_applyPad.Start(m_pDevPad.get(), kPadDevice, window, source(kPadDevice));
}

// The monitor's thread is started while the devices are searched for; it idles until the monitor
// interface is opened (OpenKbMonitor), which needs the search's result and the profiles.
void CDeviceSession::StartKeyboardMonitor(HWND window) {
    KbMonitorLinks links;
    links.monitorKeyboard = m_pDevKbSwitch.get();
    links.currentProfile = [this] { return m_currentProfile ? m_currentProfile() : nullptr; };
    links.requestKeySetJob = [this] { m_applyMs.Request(kKeySetJobFlags); };
    m_pKbMonitor = std::make_unique<CKbMonitor>(std::move(links));
    m_pKbMonitor->StartKbMonitor(window);
}

bool CDeviceSession::OpenKbMonitor() {
    return m_pKbMonitor && m_pKbMonitor->OpenKbMonitor(m_currentProfile && m_currentProfile());
}

CHidDev* CDeviceSession::Model(DeviceKind kind) const {
    switch (kind) {
    case kMouseDevice:
        return m_pDevMs.get();
    case kKeyboardDevice:
        return m_pDevKb.get();
    case kPadDevice:
        return m_pDevPad.get();
    default:
        return nullptr;
    }
}

DeviceKind CDeviceSession::KindOf(const CHidDev* model) const {
    if (!model) return kNoDevice;
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
        if (Model(kind) == model) return kind;
    return model == m_pDevKbSwitch.get() ? kKeyboardDevice : kNoDevice;
}

bool CDeviceSession::DevicePresent(DeviceKind kind) const {
    if (Searching()) return false;
    CHidDev* model = Model(kind);
    return model && model->m_pDrv && model->m_pDrv->GetMainHandle() != nullptr;
}

CApplyThread* CDeviceSession::ApplyThreadOf(DeviceKind kind) {
    switch (kind) {
    case kMouseDevice:
        return &m_applyMs;
    case kKeyboardDevice:
        return &m_applyKb;
    case kPadDevice:
        return &m_applyPad;
    default:
        return nullptr;
    }
}

std::unique_ptr<ApplySnapshot> CDeviceSession::SnapshotFor(DeviceKind kind, DWORD flags) {
    // A request that will not reach the device (absent, GoWithNoDev off) leaves a rewrite for the next.
    const bool willWrite = DevicePresent(kind) || gVar.GoWithNoDev;
    return TakeRequestSnapshot(m_currentProfile ? m_currentProfile() : nullptr, Model(kind), flags, willWrite);
}

void CDeviceSession::RequestApply(DeviceKind kind, DWORD flags) {
    if (Searching() && kind >= kMouseDevice && kind <= kPadDevice) {
        m_heldFlags[kind] |= flags;
        return;
    }
    if (CApplyThread* thread = ApplyThreadOf(kind)) thread->Request(flags);
}

bool CDeviceSession::RequestWithProgress(DeviceKind kind, DeviceJob followUp) {
    CApplyThread* thread = ApplyThreadOf(kind);
    return thread && thread->RequestWithProgress(std::move(followUp));
}

bool CDeviceSession::ApplyBusy(DeviceKind kind) {
    CApplyThread* thread = ApplyThreadOf(kind);
    return thread && thread->IsBusy();
}

void CDeviceSession::RunOnDeviceThread(CHidDev* model, std::function<int()> work, std::function<void(int)> done) {
    if (CApplyThread* thread = ApplyThreadOf(KindOf(model))) thread->RunJob(DeviceJob{std::move(work), std::move(done)});
}

DeviceJob CDeviceSession::MouseModeRead(std::function<void(int)> show) {
    CHidDev* mouse = m_pDevMs.get();
    if (!mouse) return {};
    return DeviceJob{[mouse] { return mouse->ReadDeviceMode(); }, std::move(show)};
}

void CDeviceSession::OnSwitchKeyReport(WPARAM value, HWND window) {
    if (m_pKbMonitor) m_pKbMonitor->SwitchKeySet(static_cast<uint16_t>(value), window);
}

void CDeviceSession::Shutdown() {
    if (m_pKbMonitor) {
        m_pKbMonitor->Stop();
        ClockSleep(kKbMonitorStopWaitMs);
        m_pKbMonitor.reset();
    }
    // Nothing may write into the profiles once they are gone: the apply threads are stopped before their
    // models go, and a search still running is finished first.
    for (CApplyThread* thread : {&m_applyMs, &m_applyKb, &m_applyPad}) {
        thread->Stop();
        ClockSleep(kApplyThreadStopWaitMs);
    }
    m_deviceSearch.Finish();
    CloseModel(m_pDevMs);
    CloseModel(m_pDevKb);
    CloseModel(m_pDevPad);
    CloseModel(m_pDevKbSwitch);
}
