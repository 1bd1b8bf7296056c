// What the device-event handling (CDeviceEvents) asks of the main window: its device models, the current
// profile, the notice, and the pages and controls that follow a device event.
#include "ui/windows/TesselDlg.h"

#include "macro/MacroLibraryLoad.h"
#include "profile/ProList.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/windows/DrvcfgDlg.h"
#include "ui/windows/NotifyDlg.h"

namespace {
constexpr int kNoticeMargin = 50; // the notice stands at (50, 50) of the screen
} // namespace

ProfileRecord* CTesselDlg::CurrentProfile() {
    return g_ProList.m_pCurrent;
}

void CTesselDlg::ShowNotice(const std::wstring& title, const std::wstring& value, const std::wstring& second) {
    EnsureNotifyWindow();
    if (m_pNotify && m_pNotify->IsWindow()) m_pNotify->ShowNotice(L"", value.c_str(), second.c_str(), title.c_str());
}

void CTesselDlg::SelectDpiLevel(int index) {
    if (CMainPage* page = m_pages.Page(kSlotMouseDpi)) page->SelectDpiLevel(index);
}

bool CTesselDlg::HasReportRatePage() {
    return m_pages.Page(kSlotMouseReportRate) != nullptr;
}

void CTesselDlg::ShowReportRate() {
    if (CMainPage* page = m_pages.Page(kSlotMouseReportRate)) page->LoadFromProfile();
}

void CTesselDlg::ReloadSensorPages() {
    for (CMainPage* page : {m_pages.Page(kSlotMouseKeys), m_pages.Page(kSlotMouseDpi)})
        if (page) page->LoadFromProfile();
}

void CTesselDlg::ShowKeySet(int keySet) {
    if (CMainPage* keys = m_pages.Page(kSlotMouseKeys)) keys->ShowKeySet(keySet);
}

void CTesselDlg::PostClose() {
    PostMessage(WM_CLOSE);
}

void CTesselDlg::HideWindow() {
    ShowWindow(SW_HIDE);
}

// The platform's own answer (a dialog's default processing would only come after this handler returns).
LRESULT CTesselDlg::DefaultQueryEndSession() {
    return DefWindowProcW(m_hWnd, WM_QUERYENDSESSION, 0, 0);
}

void CTesselDlg::EnsureNotifyWindow() {
    if (m_bNotifyCreated || !m_devices.Model(kMouseDevice)) return;
    m_bNotifyCreated = true;  // once: a notice that cannot be made (no picture) is not tried again
    CreateNotifyWindow();
}

CNotifyDlg* CTesselDlg::NotifyWindow() {
    EnsureNotifyWindow();
    return m_pNotify.get();
}

void CTesselDlg::OnTimer(UINT_PTR id) {
    if (id == kTimerEndPopups) {
        CloseOpenPopup();
        return;
    }
    if (id != kTimerAfterFirstPaint) {
        CSkinDialog::OnTimer(id);
        return;
    }
    KillTimer(kTimerAfterFirstPaint);
    ReleaseMacroLibraryLoad();
    if (m_devices.Model(kMouseDevice)) EnsureNotifyWindow();
    skinprefetch::SettleSkin();
}

void CTesselDlg::CreateNotifyWindow() {
    m_pNotify = std::make_unique<CNotifyDlg>();
    m_pNotify->m_nLeft = kNoticeMargin;
    m_pNotify->m_nTop = kNoticeMargin;
    if (!m_pNotify->CreateNotice(m_hWnd)) m_pNotify.reset();
}

bool CTesselDlg::RunSettingsDialog() {
    SettingsLinks links;
    links.currentProfile = [] { return g_ProList.m_pCurrent; };
    links.refreshTexts = [this] { RefreshTexts(); };
    links.reloadSkin = [this] { ReloadSkin(); };
    CDrvcfgDlg settings(m_hWnd, std::move(links));
    return settings.DoModal() == IDOK;
}
