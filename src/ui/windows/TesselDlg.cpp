#include "ui/windows/TesselDlg.h"

#include <dbt.h>

#include "app/Clock.h"
#include "app/FineTimer.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
#include "device/hid/DeviceMessages.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroLibraryLoad.h"
#include "macro/MacroList.h"
#include "profile/ProList.h"
#include "profile/ProfileLimits.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/ColorBtn.h"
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

constexpr UINT kProgramIconId = 128;

// The USB device interface class; arrivals and removals of USB devices are announced for it.
constexpr GUID kUsbDeviceInterface = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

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

    if (!CreateDeviceModels()) {
        Quit();
        return TRUE;
    }
    // The devices are searched for on a thread of their own, which mostly waits out the devices' delays
    // (over a second); the window is built and shown meanwhile, and the search's end (kSearchEndedMessage)
    // brings what depends on the devices found. Until the drivers have loaded the device library the
    // window leaves the loader and the processor to them.
    m_devices.StartSearch(m_hWnd);
    m_devices.WaitForDrivers();
    // Precise sleeps for the profiles' new ids while the window is built (the search keeps its own).
    ScopedFineTimer fineTimer;
    PreloadSkin();
    PreloadCommonControls();
    LoadWindowIcon();
    if (!SetupSkin()) {
        Quit();
        return TRUE;
    }
    BindProfileHooks();
    if (gVar.ms.KeySwVk[0]) m_devices.StartKeyboardMonitor(m_hWnd);
    // The libraries are read on a thread of their own once the window has painted (or something needs a
    // macro); the lists fill as it hands batches over.
    StartLoadingMacroLibraries(m_hWnd, kMsgMacrosLoaded, true);
    RECT client = GetClientRect();
    OffscreenBuffer::Reserve(client.right, client.bottom);
    // A configuration that does not run without a device (Suwnd 0) shows no window before it knows.
    if (gVar.Suwnd == 0) {
        OnSearchEnded();
        if (m_bQuitting) return TRUE;
    }
    ShowDeviceStatus(DevicePresent(kMouseDevice));
    // The hidden notice is made once the window has painted (a timer comes after the first paint), or
    // at the first notice, whichever is first: nobody sees it before, and start-up is spared its making.
    // So is the decoding of the later windows' pictures, which would compete with the first paint.
    SetTimer(kTimerAfterFirstPaint, 0);
    RegisterDeviceNotifications();
    if (gVar.TrayIcon == 1 || gVar.TrayIcon == 3) m_tray.Add(m_hWnd, m_hIcon, gVar.pszTitle, kMsgTrayNotify);
    if (gVar.TrayIcon != 1) ShowCommand();
    m_bWindowBuilt = true;
    // The search may have ended already (Suwnd 0, or its message came in a message box's loop).
    if (!m_devices.Searching()) FinishStartup();
    return TRUE;
}

// The search at start has ended (its message, or at once for a configuration that needs a device). The
// device threads start now: a device unplugged or plugged in meanwhile has queued its job (closing the
// handles, searching again), which must not talk to the device while the search still did; two exchanges
// at once on one device take each other's replies.
void CTesselDlg::OnSearchEnded() {
    if (!m_devices.Searching() || m_bQuitting) return;
    // What the mouse's pages hold is in the profile before they show what the mouse reported.
    m_pages.StoreEdits(kMouseDevice);
    const uint32_t sensorBefore = gVar.ms.CurSensor;
    const int present = m_devices.FinishSearch(m_hWnd);
    WriteLog(L"Device search ended, present=%d", present);
    if (present == 0 && gVar.Suwnd == 0) {
        ShowMessage(UiText.tc_msg(13), m_hWnd);
        Quit();
        return;
    }
    // Profiles read before the mouse told its sensor are held to the found sensor's range.
    if (gVar.ms.CurSensor != sensorBefore) HoldEveryProfileToSensor(gVar.ms.CurSensor);
    // A device plugged in or out while the search ran has been queued behind it: the status shows what the
    // mouse's driver holds now, not what the search saw.
    ShowDeviceStatus(DevicePresent(kMouseDevice));
    if (m_bWindowBuilt) FinishStartup();
}

// What needs both the window and the devices found: the mouse's pages show the levels it reported, the
// keyboard monitor opens, the profile takes the mouse's mode, the follower starts, a profile asked for on
// the command line is switched to, and an Apply pressed during the search runs.
void CTesselDlg::FinishStartup() {
    if (m_bStartupDone || m_bQuitting) return;
    m_bStartupDone = true;
    ReleaseMacroLibraryLoad();
    // Precise sleeps for the devices' delays (the keyboard monitor, the first applies).
    ScopedFineTimer fineTimer;
    m_pages.ForEachOf(kMouseDevice, [](CMainPage& page) { page.LoadFromProfile(); });
    if (gVar.ms.KeySwVk[0]) {
        if (g_ProList.m_List.m_nCount == 0) LoadProfilesAndTell();
        m_devices.OpenKbMonitor();
    }
    SyncMode();
    m_follower.Start(m_hWnd);
    RunStartupProfileRequest(m_hWnd);
    if (m_bApplyAfterSearch) {
        m_bApplyAfterSearch = false;
        ApplyShownDevice();
    }
}

void CTesselDlg::OnMacrosLoaded() {
    // Labels of keys that hold a macro show its name once every macro is known.
    if (!TakeLoadedMacros()) m_pages.TextsChanged();
}

void CTesselDlg::Quit() {
    m_bQuitting = true;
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

// The models the configuration asks for, known to the profile store (which fills new profiles through
// them); false, after telling the user, when a configured device has none.
bool CTesselDlg::CreateDeviceModels() {
    if (const wchar_t* missing = m_devices.CreateModels()) {
        SystemMessageBox(m_hWnd, missing, L"Error", MB_OK | MB_ICONERROR);
        return false;
    }
    m_devices.SetProfileSource([] { return g_ProList.m_pCurrent; });
    g_ProList.m_pMouse = m_devices.Model(kMouseDevice);
    g_ProList.m_pKeyboard = m_devices.Model(kKeyboardDevice);
    g_ProList.m_pPad = m_devices.Model(kPadDevice);
    return true;
}

void CTesselDlg::RegisterDeviceNotifications() {
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kUsbDeviceInterface;
    m_hDevNotify = RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!m_hDevNotify) WriteLog(L"RegisterDeviceNotification err=%d", GetLastError());
}

// A page stored a change. Requests that the device's thread has not taken yet merge, so a slider drag or
// quick edits of different parts end in one write of everything asked for, with the newest values.
void CTesselDlg::RequestApply(DeviceKind kind, DWORD flags) {
    m_unapplied.Edited(kind, flags);
    if (gVar.ApplyNow) QueueApply(kind, flags);
    ShowUnappliedMarks();
}

// Asks the device's thread for `flags` (requests not yet taken merge; during the search at start they wait).
void CTesselDlg::QueueApply(DeviceKind kind, DWORD flags, bool wholeProfile) {
    NoteRequest(kind, flags, wholeProfile);
    m_devices.RequestApply(kind, flags);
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
    case kMsgKeyboardKeysBanded:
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
        OnApplyEnded(wParam, lParam);
        return 0;
    case kSearchEndedMessage:
        OnSearchEnded();
        return 0;
    case kMsgMacrosLoaded:
        OnMacrosLoaded();
        return 0;
    case kMsgSwitchKeyReport:
        m_devices.OnSwitchKeyReport(wParam, m_hWnd);
        return 0;
    case kDeviceJobDoneMessage:
        FinishDeviceJob(lParam);
        return 0;
    default:
        return CSkinDialog::WindowProc(msg, wParam, lParam);
    }
}

void CTesselDlg::OnDestroy() {
    WriteLog(L"DestroyWindow START");
    m_follower.Stop();
    m_pNotify.reset();
    // The device threads, the monitor and the drivers stop before the profile list and the macro lists are
    // emptied; the profile store no longer knows the models that go with them.
    g_ProList.m_pMouse = g_ProList.m_pKeyboard = g_ProList.m_pPad = nullptr;
    m_devices.Shutdown();
    CancelLoadingMacroLibraries();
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
    WriteLog(L"DestroyWindow END");
    if (g_hMainWnd == m_hWnd) g_hMainWnd = nullptr;
    CSkinDialog::OnDestroy();
}
