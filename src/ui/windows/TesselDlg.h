#pragma once
// CTesselDlg: the program's only top-level window, run modally for the whole life of the process. It owns
// the device session (the models, their threads and the keyboard monitor), hosts the pages that edit the
// current profile, shows one device at a time, and carries the controls that act on the whole program:
// minimise and close, apply and restore, the profile controls, the macro and bullet editors, settings,
// web links and the device list.
//
// The class is split by responsibility:
//   TesselDlg.cpp          initialisation, message routing, destruction
//   TesselDlgSkin.cpp      SetupSkin and ReloadSkin: the controls, the device list, the pages
//   TesselDlgPages.cpp     ShowDevicePage, SelectPageTab, RefreshPages, RefreshTexts, mode and view display
//   TesselDlgPaint.cpp     painting, the link cursor, key routing
//   TesselDlgCommands.cpp  buttons, menus, tray, the messages of pages and the device list
//   TesselDlgApply.cpp     apply with the progress window, the profile store's hooks, sounds
//   TesselDlgUnapplied.cpp the marks of devices with changes not yet written, what each device holds
//   TesselDlgEvents.cpp    the entry points of device events
//   ui/host/MainWindowLayout.*  where every control sits; ui/pages/PageSet.* the pages

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/hid/HidDev.h"
#include "device/session/DeviceSession.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/windows/DeviceEvents.h"
#include "ui/host/MainPage.h"
#include "ui/host/PageMessages.h"
#include "ui/pages/PageSet.h"
#include "ui/windows/ProfileNameBtn.h"
#include "ui/windows/ProgramFollower.h"
#include "ui/windows/SkinPreload.h"
#include "ui/host/MainWindowLayout.h"
#include "ui/windows/TrayIcon.h"
#include "ui/windows/UnappliedChanges.h"

class CHidDev;
class CNotifyDlg;
class CProgressDlg;
struct ProfileRecord;

// The device list's text of a device kind, and a mouse tab's caption, in the current language.
std::wstring DeviceKindName(DeviceKind kind);
std::wstring MouseTabCaption(int tab);

// Control ids. Commands are matched by the control's window; the ids let tests and tools find them.
enum MainControlId : UINT {
    kIdMinimise = 1001,
    kIdClose,
    kIdRestore,
    kIdApply,
    kIdMacro,
    kIdBullet,
    kIdHomePage,
    kIdFacebook,
    kIdTwitter,
    kIdDeviceStatus,
    kIdSettings,
    kIdView1,
    kIdView2,
    kIdMode1,
    kIdMode2,
    kIdMode3,
    kIdProfileName,
    kIdAddProfile,
    kIdDeleteProfile,
    kIdProfileAction,
    kIdFirstTab, // the six mouse tabs follow in tab order
    kIdDeviceList = 256,
};
// The control id of mouse tab `tab`.
inline constexpr UINT MouseTabId(int tab) {
    return static_cast<UINT>(kIdFirstTab) + static_cast<UINT>(tab);
}

// Window messages the main window receives.
inline constexpr UINT kMsgTrayNotify = 1132;   // lParam: the tray mouse message; a second copy sends it too
inline constexpr UINT kMsgMonitorNotify = 2030;
inline constexpr UINT kMsgMacrosLoaded = WM_APP + 71; // the macro libraries' load has a batch ready
inline constexpr UINT kTrayDoubleClick = WM_LBUTTONDBLCLK; // 515
inline constexpr UINT kTrayRightButtonUp = WM_RBUTTONUP;   // 517
inline constexpr UINT_PTR kTimerAfterFirstPaint = 0x4E01; // the hidden notice and the later pictures
inline constexpr UINT_PTR kTimerEndPopups = 0x4E02;       // while the program ends: pop-ups opened since

class CTesselDlg : public CSkinDialog, private DeviceEventHost, public IPageHost {
public:
    CTesselDlg();
    ~CTesselDlg() override;

    // --- Operations other windows call ---
    // Computes the layout table from the options (once, before the controls exist).
    void LayoutMainWindow();
    // After a skin change: new background, backdrops, button pictures, device list, pages, menu bitmaps.
    void ReloadSkin();
    // After a language change: every caption, the version label, the device list, the pages.
    void RefreshTexts();
    // Every page shows the current profile again; the selected device's page is shown again.
    void RefreshPages();
    // The kind of the selected device-list entry and its model (null when none).
    DeviceKind CurrentDevice(CHidDev** model = nullptr) const;
    void ShowDevicePage(DeviceKind kind);
    // Opens mouse tab `tab` (an open tab closes); -1 closes all.
    void SelectPageTab(int tab);
    // Holds (true) or resumes the lighting preview of the shown device's picture page.
    void SetPreviewPaused(bool paused);
    // The mode buttons follow the profile's current mode and every mouse page shows the profile again.
    void RefreshModeDisplay() override;
    // The device-status button shows a present (tc_msg14, normal) or missing (tc_msg13, marked) mouse.
    void ShowDeviceStatus(bool mousePresent) override;

    // --- Commands ---
    // The close button: stops the profile's looping sound; hides to the tray (TrayIcon 1 or 3) or exits.
    void CloseAction();
    // Switches the key-switch keyboard back, saves the profiles, closes the open pop-up and the window.
    void ExitCommand() override;
    // Shows the window (from the tray, or at start), loading and selecting the profile the first time.
    void ShowCommand();
    // Writes the profile into the shown device and every other present device with changes not yet written,
    // one after another with the progress window, then saves the profiles.
    void ApplyShownDevice();
    // A profile switch: every present device gets the current profile, without the progress window.
    void ApplyEveryDevice();

    // --- Device events (routed here; CDeviceEvents does the work) ---
    LRESULT OnDeviceChange(WPARAM event, LPARAM data) { return m_events.OnDeviceChange(event, data); }
    LRESULT OnMouseNotify(WPARAM packedReport) { return m_events.OnDeviceBehavior(packedReport); }
    LRESULT OnMonitorNotify(WPARAM value) { return m_events.OnMonitorNotify(value); }
    LRESULT OnKeySetSwitch(WPARAM keySet) { return m_events.OnKeySetSwitch(keySet); }
    LRESULT OnQueryEndSession() { return m_events.OnQueryEndSession(); }
    // Brings the profile's current mode into line with the mode the mouse reported.
    void SyncMode() { m_events.SyncMode(); }
    // Makes `mode` (0 to 2) the profile's current mode; with `write` the mouse is switched too.
    void SwitchMode(int mode, bool write) { m_events.SwitchMode(mode, write); }

    // --- What the window holds (device events, tests) ---
    CDeviceSession& Devices() { return m_devices; }
    CKbMonitor* KbMonitor() override { return m_devices.KbMonitor(); }
    void RunOnDeviceThread(CHidDev* model, std::function<int()> work, std::function<void(int)> done) override {
        m_devices.RunOnDeviceThread(model, std::move(work), std::move(done));
    }
    int OpenTab() const { return m_nOpenTab; }
    // Whether the device has changes not yet written (its mark in the device list), and the text of its
    // entry's tooltip.
    bool Unapplied(DeviceKind kind) const;
    std::wstring DeviceStateTip(DeviceKind kind) const;
    bool ShownAtStart() const { return m_bShownAtStart; }
    // The search for the devices at start has ended and what depends on it has run (pages, first applies).
    bool StartupDone() const { return m_bStartupDone; }
    bool HasTrayIcon() { return m_tray.Exists(); }
    const std::wstring& TrayBalloon() const { return m_tray.LastBalloon(); }
    HDEVNOTIFY DeviceNotification() const { return m_hDevNotify; }
    // The button with this id, or null (also for a button that was not created).
    CPngBtn* Button(UINT id);
    CTreeCtrlEx& DeviceList() { return m_lstDevice; }
    CMainPage* TabPage(int tab) const { return m_pages.TabPage(tab); }
    CMainPage* MouseKeyPage() const { return m_pages.Page(kSlotMouseKeys); }

    // --- What the pages are given (IPageHost) ---
    HWND Window() override { return m_hWnd; }
    ProfileRecord* CurrentProfile() override;
    CProfileFiller* Model(DeviceKind kind) override { return m_devices.Model(kind); }
    bool DevicePresent(DeviceKind kind) override { return m_devices.DevicePresent(kind); }
    void RequestApply(DeviceKind kind, DWORD flags) override;
    const SkinImage* Background() override { return m_imgBackground.get(); }
    const MainWindowLayout& Layout() override { return m_layout; }
    const SkinImage* TintedPanel() override;
    CMainPage* PageAt(PageSlot slot) override { return m_pages.Page(slot); }
    // The notice window, made now if it was not yet (null without a mouse or without its picture).
    CNotifyDlg* NotifyWindow();

    // Set while the macro editor records keys; key messages of the window then go there first (next come
    // the keyboard colour page's, while it previews a key-reactive effect).
    std::function<void(UINT vk, BYTE releaseFlag)> m_keyRecorder;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnPaint() override;
    void PaintUnderBackground(HDC buffer, const RECT& client) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message) override;

private:
    // What the device-event handling asks of the window (TesselDlgEvents.cpp).
    CHidDev* Mouse() override { return m_devices.Model(kMouseDevice); }
    CHidDev* Keyboard() override { return m_devices.Model(kKeyboardDevice); }
    CHidDev* Pad() override { return m_devices.Model(kPadDevice); }
    CHidDev* MonitorKeyboard() override { return m_devices.MonitorKeyboard(); }
    void ShowNotice(const std::wstring& title, const std::wstring& value, const std::wstring& second) override;
    void SelectDpiLevel(int index) override;
    bool HasReportRatePage() override;
    void ShowReportRate() override;
    void ReloadSensorPages() override;
    void ShowKeySet(int keySet) override;
    void PostClose() override;
    void HideWindow() override;
    LRESULT DefaultQueryEndSession() override;

    // Initialisation (TesselDlg.cpp).
    void LoadWindowIcon();
    bool CreateDeviceModels();
    void RegisterDeviceNotifications();
    void ShowHiddenWindow();
    void CreateNotifyWindow();
    void EnsureNotifyWindow();
    void OnTimer(UINT_PTR id) override;
    void Quit();
    void OnSearchEnded();
    void FinishStartup();
    // A batch of the macro libraries' load is ready: the lists take it; labels refresh when all is in.
    void OnMacrosLoaded();
    // Asks the device's thread for `flags`, whatever ApplyNow says; `wholeProfile` for a write of every part.
    void QueueApply(DeviceKind kind, DWORD flags, bool wholeProfile = false);

    // Skin (TesselDlgSkin.cpp).
    void PreloadSkin();
    bool SetupSkin();
    void ApplyWindowShape();
    void SizeAndCentre();
    void CreateButtons();
    void CreateProfileControls();
    void CreateMouseTabs();
    void BuildDeviceList();
    void LoadDeviceImages();
    void CutFromBackground(CPngBtn& button, const RECT& rect, const wchar_t* caption, UINT id, bool checkable);
    void LoadSkinButton(CPngBtn& button, const RECT& at, const wchar_t* normal, const wchar_t* over,
                        const wchar_t* pressed, const wchar_t* caption, UINT id);
    bool LoadLike(CPngBtn& button, const CPngBtn& model, const RECT& at, const wchar_t* caption, UINT id,
                  bool checkable);
    void RecutBackdrops();

    // Pages and texts (TesselDlgPages.cpp).
    bool TabVisible(int tab) const;
    void PlaceTabs();
    void ShowMouseTabs(bool show);
    void MoveMacroButton(bool mouseShown);
    void ShowModeButtons(bool show);
    void SetModeCaptions();
    void SetViewCaptions();
    void ShowViewGroup(int group);

    // Commands (TesselDlgCommands.cpp).
    bool OnControlCommand(HWND source);
    void OnTabCommand(int tab);
    void OnTrayNotify(LPARAM mouseMessage);
    void OnMenuChoice(WPARAM id, LPARAM kind);
    void OnListItemClick(LPARAM item);
    void OnModeButton(int mode);
    void OnViewButton(int view);
    void OpenProfileMenu();
    void OpenActionMenu();
    void RunEditor(bool bullets);
    void OnSettings();
    void OnKeyboardKeyClick(WPARAM wParam, LPARAM lParam);
    void OnKeyboardPageMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnKeyboardColourMode(WPARAM colourMode);
    bool RefuseMacroRemoval(uint32_t macroId, bool bullets);
    bool RunSettingsDialog();
    // Ends every pop-up of the window's thread (dialogs and boxes, each in its own modal loop) without
    // waiting for an answer; while the program ends, also those that open later.
    void CloseOpenPopup();

    // Apply, profile store hooks, sound (TesselDlgApply.cpp).
    bool GunPresetCheckPasses();
    void RunApplyWithProgress(DeviceKind kind, const std::wstring& text, DeviceJob followUp);
    // An apply with the progress window ended (kApplyEndedMessage): a window its thread did not find is
    // ended here.
    void EndMissedProgressWindow(DWORD flags);
    // The mode the mouse is in after an apply, shown in the profile.
    void ShowModeAfterApply(int mode);
    void BindProfileHooks();
    void ShowDevicePagesAgain(CHidDev* model);
    void PlayProfileSound(bool reportMissingFile);
    void StopProfileSound();

    // What is on each device (TesselDlgUnapplied.cpp).
    void NoteRequest(DeviceKind kind, DWORD flags, bool wholeProfile);
    void OnApplyEnded(WPARAM outcome, LPARAM ended);
    void ShowUnappliedMarks();

    MainWindowLayout m_layout{};
    CSkinPreload m_skinPreload;
    CDeviceEvents m_events{*this};
    CDeviceSession m_devices;
    HDEVNOTIFY m_hDevNotify = nullptr;
    CTrayIcon m_tray;
    bool m_bShownAtStart = true;
    HICON m_hIcon = nullptr;
    bool m_bOwnIcon = false;

    SkinImagePtr m_imgDevice[3]; // ms.png, kb.png, pad.png
    CTreeCtrlEx m_lstDevice;
    CPngBtn m_btnMin, m_btnClose, m_btnRestore, m_btnApply, m_btnMacro, m_btnBullet;
    CPngBtn m_btnHomePage, m_btnFacebook, m_btnTwitter, m_btnDevStatus, m_btnSettings;
    CPngBtn m_btnView[2];
    CPngBtn m_btnMode[3];
    CProfileNameBtn m_btnProfile;
    CPngBtn m_btnAdd, m_btnDel, m_btnAction;
    CPngBtn m_btnTab[kMouseTabCount];
    bool m_bTabCreated[kMouseTabCount] = {};

    CPageSet m_pages;               // every page, by slot (empty slots where the program has no page)
    SkinImagePtr m_imgTintedPanel; // backdrop of the keyboard and pad lighting pages
    std::unique_ptr<CNotifyDlg> m_pNotify; // the notice of the mouse's buttons (with a mouse)
    bool m_bNotifyCreated = false;          // its making was tried
    CProgressDlg* m_pProgress = nullptr;    // the progress window while its modal loop runs
    DeviceKind m_progressKind = kNoDevice;  // the device whose apply it shows

    DeviceKind m_shownDevice = kNoDevice;
    int m_nOpenTab = -1;
    int m_nKbColourMode = 2; // keyboard colour page: 1 key mode, 2 colour mode (as it starts)
    bool m_bApplyAfterSearch = false; // Apply was pressed while the search at start still ran
    bool m_bQuitting = false;         // the window ends (no device at start with Suwnd 0, no skin)
    bool m_bWindowBuilt = false;      // OnInitDialog has made and shown the window
    bool m_bStartupDone = false;      // the search at start has ended and its results are shown
    CProgramFollower m_follower;      // switches profiles with the program in front
    CUnappliedChanges m_unapplied;    // which devices have changes not yet written
    int m_nShownMarks = 0;            // the devices marked as shown: bit `kind` each
    std::vector<DeviceKind> m_heldPictures; // the device whose picture each pause not yet resumed holds
};

// The main window of the running program (null before it exists); other windows post to it.
extern HWND g_hMainWnd;
