#include "ui/windows/TesselDlg.h"

#include <dbt.h>

#include "app/Clock.h"
#include "app/FineTimer.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "device/keyboard/DevAlder.h"
#include "device/keyboard/DevBirch.h"
#include "device/mouse/DevCedar.h"
#include "device/pad/DevPad.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "device/mouse/DrvCedar.h"
#include "device/pad/DrvPad.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroList.h"
#include "profile/ProList.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/dialogs/ColourDialogs.h"
#include "ui/framework/CommonControls.h"
#include "ui/framework/OffscreenBuffer.h"
#include "ui/windows/CommandLineRequests.h"
#include "ui/windows/NotifyDlg.h"
#include "ui/framework/resource.h"

HWND g_hMainWnd;

namespace {

constexpr int kSecondKeyboardFamily = 0x255; // KbIC of the second keyboard family
constexpr UINT kProgramIconId = 128;
constexpr DWORD kKbMonitorStopWaitMs = 50;
constexpr DWORD kApplyThreadStopWaitMs = 5;
constexpr int kKeySetJobFlags = 3; // the key-set job of the mouse's apply thread

// The USB device interface class; arrivals and removals of USB devices are announced for it.
constexpr GUID kUsbDeviceInterface = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

template <typename Model, typename Driver> std::unique_ptr<CHidDev> MakeModel(int modelCode, Driver* driver) {
    auto model = std::make_unique<Model>(modelCode);
    model->m_pDrv = driver;
    return model;
}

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

CTesselDlg::CTesselDlg() : CSkinDialog(IDD_MAIN_WINDOW) {
    m_dragVariant = DragVariant::MainWindow;
}

CTesselDlg::~CTesselDlg() {
    skinprefetch::Finish();
    if (m_bOwnIcon && m_hIcon) DestroyIcon(m_hIcon);
}

BOOL CTesselDlg::OnInitDialog() {
    m_bShownAtStart = gVar.TrayIcon != 1;
    SetWindowText(gVar.pszTitle);
    g_hMainWnd = m_hWnd;
    InstallColourDialogs();

    CreateDeviceModels();
    if (ModelsMissing()) {
        Quit();
        return TRUE;
    }
    // The devices are searched for on a thread of their own, which mostly waits out the devices' delays;
    // meanwhile the window builds everything that does not depend on which devices answered. Until the
    // drivers have loaded the device library the window leaves the loader and the processor to them:
    // the search is what the window waits for in the end.
    m_deviceSearch.Start({m_pDevMs.get(), m_pDevKb.get(), m_pDevPad.get(), m_pDevKbSwitch.get()}, m_hWnd);
    m_deviceSearch.WaitForDrivers();
    // Precise sleeps for the devices' delays from here to the end of the start (the search, the profiles'
    // new ids, the keyboard monitor); the timer library is loaded here, off the search's way.
    ScopedFineTimer fineTimer;
    PreloadSkin();
    PreloadCommonControls();
    LoadWindowIcon();
    bool skinReady = SetupSkin();
    if (skinReady) {
        BindProfileHooks();
        if (gVar.ms.KeySwVk[0]) StartKeyboardMonitor();
        LoadMacroLibraries();
        RECT client = GetClientRect();
        OffscreenBuffer::Reserve(client.right, client.bottom);
    }
    int present = m_deviceSearch.Finish();
    if (!skinReady) {
        Quit();
        return TRUE;
    }
    // The device threads start once the search is over: a device unplugged or plugged in meanwhile queues
    // its job (closing the handles, searching again), and that job must not talk to the device while the
    // search still does; two exchanges at once on one device take each other's replies.
    StartApplyThreads();
    if (present == 0 && gVar.Suwnd == 0) {
        ShowMessage(UiText.tc_msg(13), m_hWnd);
        Quit();
        return TRUE;
    }
    // A device plugged in or out while the search ran has been handled already (its notice is answered
    // during the waits), so the status shows what the mouse's driver holds now, not what the search saw.
    ShowDeviceStatus(DevicePresent(kMouseDevice));
    // The hidden notice is made once the window has painted (a timer comes after the first paint), or
    // at the first notice, whichever is first: nobody sees it before, and start-up is spared its making.
    // So is the decoding of the later windows' pictures, which would compete with the first paint.
    SetTimer(kTimerAfterFirstPaint, 0);
    RegisterDeviceNotifications();
    if (gVar.ms.KeySwVk[0]) {
        LoadProfilesAndTell();
        m_pKbMonitor->OpenKbMonitor();
    }
    if (gVar.TrayIcon == 1 || gVar.TrayIcon == 3) m_tray.Add(m_hWnd, m_hIcon, gVar.pszTitle, kMsgTrayNotify);
    if (gVar.TrayIcon != 1) ShowCommand();
    SyncMode();
    m_follower.Start(m_hWnd);
    RunStartupProfileRequest(m_hWnd);
    return TRUE;
}

void CTesselDlg::Quit() {
    EndDialog(IDCANCEL);
}

void CTesselDlg::LoadWindowIcon() {
    std::wstring path = std::wstring(ProgramDir) + L"appico.ico";
    m_hIcon = static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    m_bOwnIcon = m_hIcon != nullptr;
    if (!m_hIcon) {
        WriteLog(L"Load Icon err=%x", GetLastError());
        m_hIcon = LoadIconW(ResourceModule(), MAKEINTRESOURCEW(kProgramIconId));
        if (!m_hIcon) m_hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
}

void CTesselDlg::CreateDeviceModels() {
    if (gVar.MsFw) m_pDevMs = MakeModel<CDevCedar>(gVar.MsFw, new CDrvCedar());
    if (gVar.KbFw == kKeyboardFamilyCode) m_pDevKb = MakeModel<CDevAlder>(gVar.KbFw, new CDrvAlder());
    if (gVar.PadFw == kPadFamilyCode) m_pDevPad = MakeModel<CDevPad>(gVar.PadFw, new CDrvPad());
    if (gVar.ms.KeySwVk[0]) {
        if (gVar.ms.KbIC == kSecondKeyboardFamily)
            m_pDevKbSwitch = MakeModel<CDevBirch>(gVar.ms.KbIC, new CDrvBirch());
        else
            m_pDevKbSwitch = MakeModel<CDevAlder>(gVar.ms.KbIC, new CDrvAlder(AlderRole::MouseKeyInterface));
    }
    g_ProList.m_pMouse = m_pDevMs.get();
    g_ProList.m_pKeyboard = m_pDevKb.get();
    g_ProList.m_pPad = m_pDevPad.get();
}

bool CTesselDlg::ModelsMissing() {
    const wchar_t* missing = nullptr;
    if (gVar.MsFw && !m_pDevMs)
        missing = L"No Mouse Assigned";
    else if (gVar.KbFw && !m_pDevKb)
        missing = L"No Keyboard Assigned";
    else if (gVar.PadFw && !m_pDevPad)
        missing = L"No Mouse Pad Assigned";
    if (!missing) return false;
    SystemMessageBox(m_hWnd, missing, L"Error", MB_OK | MB_ICONERROR);
    return true;
}

void CTesselDlg::StartApplyThreads() {
    const CApplyThread::ProfileSource current = [] { return g_ProList.m_pCurrent; };
    if (m_pDevMs) m_applyMs.Start(m_pDevMs.get(), ApplyDevice::Mouse, m_hWnd, current);
    // The keyboard's thread also serves the key-switch keyboard interface (finding it again after a plug-in),
    // so it runs when either is configured.
    if (m_pDevKb || m_pDevKbSwitch) m_applyKb.Start(m_pDevKb.get(), ApplyDevice::Keyboard, m_hWnd, current);
    if (m_pDevPad) m_applyPad.Start(m_pDevPad.get(), ApplyDevice::Pad, m_hWnd, current);
}

void CTesselDlg::RegisterDeviceNotifications() {
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kUsbDeviceInterface;
    m_hDevNotify = RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!m_hDevNotify) WriteLog(L"RegisterDeviceNotification err=%d", GetLastError());
}

// The monitor's thread is started while the devices are searched for; it idles until the monitor
// interface is opened (OpenKbMonitor), which needs the search's result and the profiles.
void CTesselDlg::StartKeyboardMonitor() {
    KbMonitorLinks links;
    links.monitorKeyboard = m_pDevKbSwitch.get();
    links.currentProfile = [] { return g_ProList.m_pCurrent; };
    links.requestKeySetJob = [this] { m_applyMs.Request(kKeySetJobFlags); };
    m_pKbMonitor = std::make_unique<CKbMonitor>(std::move(links));
    m_pKbMonitor->StartKbMonitor(m_hWnd);
}

CHidDev* CTesselDlg::ModelOf(DeviceKind kind) const {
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

CApplyThread* CTesselDlg::ApplyThreadOf(DeviceKind kind) {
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

void CTesselDlg::RunOnDeviceThread(CHidDev* model, std::function<int()> work, std::function<void(int)> done) {
    CApplyThread* thread = nullptr;
    if (model && model == m_pDevMs.get())
        thread = &m_applyMs;
    else if (model && (model == m_pDevKb.get() || model == m_pDevKbSwitch.get()))
        thread = &m_applyKb;
    else if (model && model == m_pDevPad.get())
        thread = &m_applyPad;
    if (thread) thread->RunJob(DeviceJob{std::move(work), std::move(done)});
}

void CTesselDlg::RequestApply(DeviceKind kind, DWORD flags) {
    if (gVar.ApplyNow) QueueApply(kind, flags);
}

void CTesselDlg::QueueApply(DeviceKind kind, DWORD flags) {
    CApplyThread* thread = ApplyThreadOf(kind);
    if (!thread) return;
    // A pad change does not wake the pad's thread while its apply runs (a slider drag would queue one slow
    // write per step). The parts asked for are held and written in one request once that apply ended, so
    // the pad still ends up with the last change.
    if (kind == kPadDevice && thread->IsBusy()) {
        m_dwHeldPadFlags |= flags;
        return;
    }
    thread->Request(flags);
}

void CTesselDlg::OnApplyEnded() {
    if (!m_dwHeldPadFlags) return;
    CApplyThread* pad = ApplyThreadOf(kPadDevice);
    if (!pad || pad->IsBusy()) return;
    const DWORD flags = m_dwHeldPadFlags;
    m_dwHeldPadFlags = 0;
    pad->Request(flags);
}

bool CTesselDlg::DevicePresent(DeviceKind kind) const {
    CHidDev* model = ModelOf(kind);
    return model && model->m_pDrv && model->m_pDrv->GetMainHandle() != nullptr;
}

LRESULT CTesselDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_WINDOWPOSCHANGING:
        // Until the window may be shown (it starts in the tray), every attempt to show it is stripped.
        if (!m_bShownAtStart) reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
        return Default();
    case kMsgTrayNotify:
        OnTrayNotify(lParam);
        return 0;
    case kMsgMenuChoice:
        OnMenuChoice(wParam, lParam);
        return 0;
    case kMsgTreeItemClick:
        if (wParam == kIdDeviceList) OnListItemClick(lParam);
        return 0;
    case kMsgKeyboardKeyClick:
        OnKeyboardKeyClick(wParam, lParam);
        return 0;
    case kMsgKeyboardKeyColour:
        OnKeyboardPageMessage(msg, wParam, lParam);
        return 0;
    case kMsgKeyboardColourMode:
        OnKeyboardColourMode(wParam);
        return 0;
    case kMsgPreviewPause:
        SetPreviewPaused(wParam != 0);
        return 0;
    case WM_SHOWWINDOW:
    case WM_SIZE: {
        // Hidden to the tray, minimised or back: the pictures stop or resume their previews.
        LRESULT result = CSkinDialog::WindowProc(msg, wParam, lParam);
        m_pages.HostVisibilityChanged();
        return result;
    }
    case kMsgKeySetSwitch:
        return OnKeySetSwitch(wParam);
    case kMsgDeviceBehavior:
        return OnMouseNotify(wParam);
    case kMsgMonitorNotify:
        return OnMonitorNotify(wParam);
    case WM_DEVICECHANGE:
        return OnDeviceChange(wParam, lParam);
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_COPYDATA:
        return OnProfileRequest(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kApplyEndedMessage:
        OnApplyEnded();
        return 0;
    case kDeviceJobDoneMessage:
        FinishDeviceJob(lParam);
        return 0;
    default:
        return CSkinDialog::WindowProc(msg, wParam, lParam);
    }
}

void CTesselDlg::OnClose() {
    EndDialog(IDCANCEL);
}

void CTesselDlg::OnDestroy() {
    WriteLog(L"DestroyWindow START");
    m_follower.Stop();
    if (m_pKbMonitor) {
        m_pKbMonitor->Stop();
        ClockSleep(kKbMonitorStopWaitMs);
        m_pKbMonitor.reset();
    }
    m_pNotify.reset();
    // Nothing may post into the profile list or the macro lists once they are emptied: the key-set
    // switch of the monitor is stopped above, and the apply threads are stopped before their models go.
    for (CApplyThread* thread : {&m_applyMs, &m_applyKb, &m_applyPad}) {
        thread->Stop();
        ClockSleep(kApplyThreadStopWaitMs);
    }
    SetProfileWindowHooks(ProfileWindowHooks{});
    RemoveAllProfiles();
    MacroList.RemoveAll();
    BulletList.RemoveAll();
    m_tray.Remove();
    if (m_hDevNotify) {
        UnregisterDeviceNotification(m_hDevNotify);
        m_hDevNotify = nullptr;
    }
    for (SkinImagePtr& image : m_imgDevice)
        image.reset();
    m_pages.Destroy();
    g_ProList.m_pMouse = g_ProList.m_pKeyboard = g_ProList.m_pPad = nullptr;
    CloseModel(m_pDevMs);
    CloseModel(m_pDevKb);
    CloseModel(m_pDevPad);
    CloseModel(m_pDevKbSwitch);
    WriteLog(L"DestroyWindow END");
    if (g_hMainWnd == m_hWnd) g_hMainWnd = nullptr;
    CSkinDialog::OnDestroy();
}
