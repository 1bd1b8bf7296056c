// Writing the shown device with the progress window, what the profile store asks of the main window,
// and the profile's looping sound.
#include "ui/windows/TesselDlg.h"

#include <cwchar>

#include "app/Log.h"
#include "app/LoopingSound.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/HidDev.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"
#include "ui/dialogs/ProgramLinksDlg.h"
#include "ui/windows/GunPresetCheck.h"
#include "ui/windows/ProgressDlg.h"

namespace {

constexpr int kGunPresetMode = 1;    // the mode block whose keys carry the gun presets
constexpr RECT kProgressText{15, 12, 455, 32};
constexpr RECT kProgressFill{45, 101, 486, 123};
// What the full apply writes, without its progress window (0x802F and 0x8007 less the window's bit).
constexpr DWORD kFullMouseApply = kApplyKeys | kApplyGeneral | kApplyLedMatrix | kApplySystem | kApplyDebounce;
constexpr DWORD kFullDeviceApply = kApplyKeys | kApplyGeneral | kApplyLedMatrix;
constexpr DWORD FullApplyOf(DeviceKind kind) {
    return kind == kMouseDevice ? kFullMouseApply : kFullDeviceApply;
}

bool FileExists(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool CTesselDlg::GunPresetCheckPasses() {
    ProfileRecord* current = g_ProList.m_pCurrent;
    if (!ConfiguredMouseTraits().gunHardware || !current || !m_devices.Model(kMouseDevice)) return true;
    if (!current->msModes[kGunPresetMode].gunDataFlag) return true;
    const KeyInfo* keys = m_devices.Model(kMouseDevice)->GetKeySet(current, kGunPresetMode, -1);
    return GunPresetKeysComplete(keys, kMouseKeysPerSet);
}

void CTesselDlg::ApplyShownDevice() {
    if (!GunPresetCheckPasses()) {
        ShowMessage(UiText.tc_chiji(7), m_hWnd);
        return;
    }
    // Pressed before the search at start has ended: it runs when the search ends.
    if (m_devices.Searching()) {
        m_bApplyAfterSearch = true;
        return;
    }
    SetPreviewPaused(true);
    const DeviceKind shown = CurrentDevice();
    if (shown == kNoDevice || (!DevicePresent(shown) && !gVar.GoWithNoDev)) {
        if (shown != kNoDevice) ShowMessage(UiText.tc_msg(13), m_hWnd);
        SetPreviewPaused(false);
        return;
    }
    // The shown device, then every other one that is there and has changes not yet written: an edit on
    // another device's page is written by the same press.
    std::vector<DeviceKind> devices{shown};
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
        if (kind != shown && Unapplied(kind) && DevicePresent(kind)) devices.push_back(kind);
    for (DeviceKind kind : devices) {
        m_pages.StoreEdits(kind);
        // The mode the mouse is in after the apply is read on its thread and shown before the progress
        // window's loop ends, so the profiles are saved with it.
        DeviceJob modeRead;
        if (kind == kMouseDevice && gVar.ms.SyncModeAfterApply)
            modeRead = m_devices.MouseModeRead([this](int mode) { ShowModeAfterApply(mode); });
        RunApplyWithProgress(kind, UiText.tc_msg(12), std::move(modeRead));
    }
    SetPreviewPaused(false);
    SaveProfileStore();
}

void CTesselDlg::ApplyEveryDevice() {
    // While the search at start runs the requests wait for its end and are made for the devices found.
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
        if (DevicePresent(kind) || m_devices.Searching()) QueueApply(kind, FullApplyOf(kind), true);
}

void CTesselDlg::RunApplyWithProgress(DeviceKind kind, const std::wstring& text, DeviceJob followUp) {
    if (!m_devices.ApplyThreadOf(kind)) return;
    CProgressDlg progress(m_hWnd);
    std::wstring folder = FixedSkinFolder();
    progress.SetImages(JoinSkinPath(folder, L"progress_nr.png"), JoinSkinPath(folder, L"progress_ov.png"));
    progress.SetText(text, kProgressText);
    progress.SetFillRect(kProgressFill);
    progress.SetRange(0, 100);
    progress.SetPos(0);
    // The thread looks for the window by its title and closes it when the apply ends; a request the
    // thread drops (the pad's while it is busy) gets no window.
    if (!m_devices.RequestWithProgress(kind, std::move(followUp))) return;
    NoteRequest(kind, FullApplyOf(kind), true);
    m_pProgress = &progress;
    m_progressKind = kind;
    progress.DoModal();
    m_pProgress = nullptr;
}

void CTesselDlg::EndMissedProgressWindow(DWORD flags) {
    // The thread looks for the window for a second only; a window that came later (the window thread held
    // up, a loaded machine) would wait for a close that never comes. A window the thread found is closed
    // already: its close was posted before the end. The end of an earlier apply may come after this window
    // opened: the window's own request then still waits for the thread or runs.
    if (!(flags & kApplyProgressWindow) || !m_pProgress || !m_pProgress->m_hWnd) return;
    CApplyThread* thread = m_devices.ApplyThreadOf(m_progressKind);
    if (!thread || thread->IsBusy() || (thread->PendingFlags() & kApplyProgressWindow)) return;
    WriteLog(L"Apply ended without closing its progress window");
    m_pProgress->EndDialog(IDCANCEL);
}

void CTesselDlg::ShowModeAfterApply(int mode) {
    ProfileRecord* current = g_ProList.m_pCurrent;
    if (mode < 0 || mode > 2) return;
    WriteLog(L"SwitchMode to %d", mode);
    if (!current || current->msCurMode == mode) return;
    current->msCurMode = mode;
    RefreshModeDisplay();
}

void CTesselDlg::ShowDevicePagesAgain(CHidDev* model) {
    DeviceKind kind = m_devices.KindOf(model);
    // The device's part of the profile went back to its defaults: written by the restore's apply, or marked.
    m_unapplied.Edited(kind, FullApplyOf(kind));
    ShowUnappliedMarks();
    m_pages.ForEachOf(kind, [](CMainPage& page) { page.LoadFromProfile(); });
    if (kind == kMouseDevice) RefreshModeDisplay();
    ShowDevicePage(m_shownDevice);
}

void CTesselDlg::BindProfileHooks() {
    ProfileWindowHooks hooks;
    hooks.owner = m_hWnd;
    hooks.showProfileName = [this](const ProfileRecord& rec) {
        m_btnProfile.SetCaption(rec.name, m_btnProfile.m_nTextOffset);
        m_btnProfile.m_nValue = static_cast<int>(rec.id);
        if (gVar.BtnTips) m_btnProfile.SetTooltip(rec.name);
    };
    hooks.refreshPages = [this] { RefreshPages(); };
    hooks.shownDeviceModel = [this] {
        CHidDev* model = nullptr;
        CurrentDevice(&model);
        return model;
    };
    hooks.refreshDevicePages = [this](CHidDev* model) { ShowDevicePagesAgain(model); };
    // During the search at start a device counts as there: its write waits for the search's end and is
    // made if the search found it.
    hooks.devicePresent = [this](CHidDev* model) {
        return m_devices.Searching() || DevicePresent(m_devices.KindOf(model));
    };
    hooks.applyWithProgress = [this](CHidDev* model, const std::wstring& text) {
        const DeviceKind kind = m_devices.KindOf(model);
        if (m_devices.Searching())
            QueueApply(kind, FullApplyOf(kind), true);
        else
            RunApplyWithProgress(kind, text, {});
    };
    hooks.mousePageShown = [this] { return CurrentDevice() == kMouseDevice; };
    hooks.applyCurrentProfile = [this] { ApplyEveryDevice(); };
    hooks.showProfileNotice = [this](const ProfileRecord& rec) { ShowNotice(UiText.tc_protitle, rec.name, L""); };
    hooks.editProgramLinks = [this](uint32_t id) {
        if (RunProgramLinksDialog(m_hWnd, id)) m_follower.Update();
    };
    SetProfileWindowHooks(std::move(hooks));
}

void CTesselDlg::PlayProfileSound(bool reportMissingFile) {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (!gVar.PlaySound || !current || !current->soundFile[0]) return;
    if (FileExists(current->soundFile)) {
        PlayLoopingSound(current->soundFile);
        return;
    }
    if (!reportMissingFile) return;
    wchar_t text[400];
    swprintf(text, 400, L"Open file failed, %ls", current->soundFile);
    ShowMessage(text, m_hWnd);
}

void CTesselDlg::StopProfileSound() {
    StopLoopingSound();
}
