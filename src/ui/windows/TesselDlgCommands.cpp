// The main window's commands: its buttons, the profile and action menus, the tray icon and its menu, and
// the messages that its pages and the device list send it.
#include "ui/windows/TesselDlg.h"

#include <vector>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/editors/MacroEditors.h"
#include "ui/windows/MacroUse.h"
#include "ui/editors/MacroEditors.h"
#include "ui/windows/KeyboardKeyFunction.h"
#include "ui/windows/TrayNotice.h"
#include "ui/windows/WebLink.h"

namespace {

constexpr int kMaxActionEntries = 8;
constexpr int kColourMode = 2;
constexpr int kKeyMode = 1;
constexpr UINT kEndPopupsMs = 100;

bool IsOwnPopup(HWND window) {
    wchar_t title[32] = {};
    ::GetWindowTextW(window, title, 32);
    return wcscmp(title, kPopupTitle) == 0;
}

unsigned LogWindow(HWND window) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(window));
}

} // namespace

BOOL CTesselDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HWND source = reinterpret_cast<HWND>(lParam)) {
        if (HIWORD(wParam) == BN_CLICKED && OnControlCommand(source)) return TRUE;
        return CSkinDialog::OnCommand(wParam, lParam);
    }
    // Menus (the tray menu) have no source control: the close action runs first, then the command.
    CloseAction();
    switch (LOWORD(wParam)) {
    case kTrayCmdShow:
        ShowCommand();
        return TRUE;
    case kTrayCmdExit:
        ExitCommand();
        return TRUE;
    default:
        return CSkinDialog::OnCommand(wParam, lParam);
    }
}

bool CTesselDlg::OnControlCommand(HWND source) {
    auto is = [source](const CPngBtn& button) { return button.m_hWnd == source; };
    if (is(m_btnClose)) {
        CloseAction();
    } else if (is(m_btnApply)) {
        ApplyShownDevice();
    } else if (is(m_btnMin)) {
        ShowWindow(SW_MINIMIZE);
    } else if (is(m_btnMacro) || is(m_btnBullet)) {
        RunEditor(is(m_btnBullet));
    } else if (is(m_btnHomePage)) {
        OpenWebLink(m_hWnd, UiText.tc_web);
    } else if (is(m_btnFacebook)) {
        OpenWebLink(m_hWnd, UiText.tc_facebook);
    } else if (is(m_btnTwitter)) {
        OpenWebLink(m_hWnd, UiText.tc_twitter);
    } else if (is(m_btnRestore)) {
        RestoreProfile();
    } else if (is(m_btnProfile)) {
        OpenProfileMenu();
    } else if (is(m_btnAction)) {
        OpenActionMenu();
    } else if (is(m_btnAdd)) {
        AddProfile();
    } else if (is(m_btnDel)) {
        DeleteProfile();
    } else if (is(m_btnSettings)) {
        OnSettings();
    } else {
        for (int i = 0; i < 3; ++i)
            if (is(m_btnMode[i])) {
                OnModeButton(i);
                return true;
            }
        for (int i = 0; i < 2; ++i)
            if (is(m_btnView[i])) {
                OnViewButton(i + 1);
                return true;
            }
        for (int i = 0; i < kMouseTabCount; ++i)
            if (is(m_btnTab[i])) {
                SelectPageTab(i);
                return true;
            }
        return false;
    }
    return true;
}

void CTesselDlg::CloseAction() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (gVar.PlaySound && current && current->soundFile[0]) StopProfileSound();
    if (gVar.TrayIcon == 1 || gVar.TrayIcon == 3) {
        ShowWindow(SW_HIDE);
        TellAboutTrayOnce(m_tray);
    } else
        ExitCommand();
}

void CTesselDlg::ExitCommand() {
    if (gVar.ms.KeySwVk[0] && g_ProList.m_pCurrent && m_devices.KbMonitor()) m_devices.KbMonitor()->SetKbMonitorMode(0);
    SaveProfileFile();
    WriteCurrentId();
    CloseOpenPopup();
    PostMessage(WM_CLOSE);
}

void CTesselDlg::OnClose() {
    // The window's loop ends only after the loops of the pop-ups over it: each is ended now, and a pop-up
    // that something opens while they unwind (the next box of an import, a question) is ended by the timer,
    // which runs in whatever loop is innermost.
    CloseOpenPopup();
    SetTimer(kTimerEndPopups, kEndPopupsMs);
    EndDialog(IDCANCEL);
}

void CTesselDlg::CloseOpenPopup() {
    // Every pop-up of this window's thread, topmost first: the program's own (by their title, also while
    // one is still being set up, hidden) and the system's message boxes. A box open over a dialog runs its
    // own modal loop inside the dialog's, and each loop must end before the program can.
    struct Search {
        HWND main;
        std::vector<HWND> popups;
    } search{m_hWnd, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* found = reinterpret_cast<Search*>(param);
            wchar_t kind[16] = {};
            ::GetClassNameW(window, kind, 16);
            const bool ours = IsOwnPopup(window);
            const bool systemBox = ::IsWindowVisible(window) && wcscmp(kind, L"#32770") == 0;
            if (window != found->main && (ours || systemBox)) found->popups.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // The program's own pop-ups end for the exit (the macro editor keeps its unsaved edits instead of
    // asking about them); the system's boxes are closed.
    for (HWND open : search.popups)
        if (::IsWindow(open)) ::SendMessageW(open, IsOwnPopup(open) ? kMsgEndForExit : WM_CLOSE, 0, 0);
}

void CTesselDlg::ShowCommand() {
    WriteLog(L"OnConfig hWnd=%x", LogWindow(m_hWnd));
    if (IsWindowVisible()) {
        ShowWindow(SW_SHOWNORMAL);
        SetForegroundWindow(m_hWnd);
        return;
    }
    if (g_ProList.m_List.m_nCount == 0) LoadProfilesAndTell();
    if (const ProfileRecord* current = g_ProList.m_pCurrent) SelectProfile(current->id);
    PlayProfileSound(true);
    m_bShownAtStart = true;
    ShowHiddenWindow();
}

void CTesselDlg::ShowHiddenWindow() {
    if (IsIconic(m_hWnd)) {
        ShowWindow(SW_SHOWNORMAL);
        return;
    }
    // Shown, raised and activated as SW_SHOWNORMAL does, but without first erasing every control one by
    // one: each control erases as it paints, right after the window's own paint. The erasing pass (two
    // dozen controls and the device list's scroll bar) held the window's first picture back by ~15 ms.
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_DEFERERASE);
}

void CTesselDlg::OnTrayNotify(LPARAM mouseMessage) {
    if (mouseMessage == kTrayDoubleClick)
        ShowCommand();
    else if (mouseMessage == kTrayRightButtonUp)
        CTrayIcon::RunMenu(m_hWnd, UiText.tc_config.c_str(), UiText.tc_exit.c_str());
}

void CTesselDlg::OpenProfileMenu() {
    MenuEntry entries[kMaxProfileMenuEntries] = {};
    int count = FillProfileMenu(entries, kMaxProfileMenuEntries);
    if (count == 0) return;
    OpenSkinnedMenu(m_hWnd, CComboBtn::kMenuEntryHeight, kProfileMenuWidth, m_btnProfile.MenuPosition(count),
                    kProfileMenuKind, entries, count);
}

void CTesselDlg::OpenActionMenu() {
    MenuEntry entries[kMaxActionEntries] = {};
    int count = FillProfileActionMenu(entries, kMaxActionEntries);
    RECT at = m_btnAction.GetWindowRect();
    OpenSkinnedMenu(m_hWnd, 0, kProfileActionMenuWidth, POINT{at.left, at.bottom}, kProfileActionMenuKind, entries,
                    count);
}

void CTesselDlg::OnMenuChoice(WPARAM id, LPARAM kind) {
    CloseSkinnedMenu();
    OnProfileMenuChoice(static_cast<uint32_t>(id), static_cast<int>(kind));
}

void CTesselDlg::OnListItemClick(LPARAM item) {
    const TreeItemRecord* record = item ? m_lstDevice.FindRecord(reinterpret_cast<HTREEITEM>(item)) : nullptr;
    if (!record) {
        ShowMessage(L"OnListItemClick: pItem=0", m_hWnd);
        return;
    }
    ShowDevicePage(static_cast<DeviceKind>(record->nData));
}

void CTesselDlg::OnModeButton(int mode) {
    if (gVar.ms.ShowOnlyModeString) return;
    for (int i = 0; i < 3; ++i)
        m_btnMode[i].SetChecked(i == mode);
    SwitchMode(mode, true);
}

void CTesselDlg::OnViewButton(int view) {
    if (gVar.ViewKeyNum <= 0) return;
    // The second key group has no picture marks of its own for lighting effects; the switch still happens.
    if (gVar.ms.ShowEffect) SystemMessageBox(m_hWnd, L"Mul view not support effect", L"Warning", MB_ICONWARNING);
    ShowViewGroup(view);
}

void CTesselDlg::RunEditor(bool bullets) {
    SetPreviewPaused(true);
    MacroEditorLinks links;
    links.owner = m_hWnd;
    links.macroNamesChanged = [this] {
        if (CMainPage* keys = m_pages.Page(kSlotMouseKeys)) keys->LoadFromProfile();
    };
    links.refuseRemoval = [this, bullets](uint32_t macroId) { return RefuseMacroRemoval(macroId, bullets); };
    links.mouseKeysOnly = m_devices.Model(kMouseDevice) && !m_devices.Model(kKeyboardDevice);
    if (bullets)
        RunBulletEditor(links);
    else
        RunMacroEditor(links);
    SetPreviewPaused(false);
}

bool CTesselDlg::RefuseMacroRemoval(uint32_t macroId, bool bullets) {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return false;
    if (!KeysUseMacro(*current, macroId, bullets ? MacroKind::Bullet : MacroKind::Macro, m_devices.Model(kKeyboardDevice) != nullptr))
        return false;
    ShowMessage(UiText.tc_macro_msg(18), m_hWnd);
    return true;
}

void CTesselDlg::OnSettings() {
    SetPreviewPaused(true);
    if (RunSettingsDialog()) {
        m_follower.Update();
        if (gVar.PlaySound)
            PlayProfileSound(false);
        else
            StopProfileSound();
    }
    SetPreviewPaused(false);
}

void CTesselDlg::OnKeyboardKeyClick(WPARAM wParam, LPARAM lParam) {
    if (m_nKbColourMode == kColourMode) {
        OnKeyboardPageMessage(kMsgKeyboardKeyClick, wParam, lParam);
        return;
    }
    SetPreviewPaused(true);
    RunKeyboardKeyFunction(*this, static_cast<int>(wParam));
    SetPreviewPaused(false);
}

void CTesselDlg::OnKeyboardPageMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    CMainPage* lighting = m_pages.Page(kSlotKeyboardLighting);
    if (lighting && lighting->IsWindow()) lighting->SendMessage(msg, wParam, lParam);
}

void CTesselDlg::OnKeyboardColourMode(WPARAM colourMode) {
    m_nKbColourMode = colourMode ? kColourMode : kKeyMode;
    // The colour page clears its key colours and repaints itself for the new mode.
    CMainPage* colours = m_pages.Page(kSlotKeyboardColour);
    if (colours && colours->IsWindow()) colours->SendMessage(kMsgKeyboardColourMode, colourMode, 0);
    Invalidate();
}
