// Which device and page the main window shows, the mouse tabs, the mode and view buttons, and refreshing
// everything after a profile or language change.
#include "ui/windows/TesselDlg.h"

#include <cwchar>
#include <string>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "profile/ProList.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"

namespace {

// SetModeCaptions checks this value only when the mouse is not gun hardware, and it then names
// just the first two mode buttons.
constexpr int kModeNamesOffice = 3; // PopByte1: the modes are called office and gaming

// Joins a text and a number with one space, e.g. "View" and 2 give "View 2"; the caption buffer
// holds 64 wide characters.
std::wstring Numbered(const std::wstring& text, int number) {
    wchar_t caption[64];
    swprintf(caption, 64, L"%ls %d", text.c_str(), number);
    return caption;
}

// With no sensor configuration loaded this returns 0, which ShowModeButtons treats as having no
// mode buttons.
int MouseModeCount() {
    return pSensorCfg ? pSensorCfg->nModeNum : 0;
}

} // namespace

// Names a device list entry in the current language; any kind other than the three devices, such
// as kNoDevice, gets an empty name.
std::wstring DeviceKindName(DeviceKind kind) {
    switch (kind) {
    case kMouseDevice:
        return UiText.tc_msg(24);
    case kKeyboardDevice:
        return UiText.tc_msg(25);
    case kPadDevice:
        return UiText.tc_msg(1);
    default:
        return L"";
    }
}

// Each named tab has its own text; any other index falls back to tc_adv_str(2), the same base text
// that SetViewCaptions numbers.
std::wstring MouseTabCaption(int tab) {
    switch (tab) {
    case kTabDpi:
        return UiText.tc_ms(2);
    case kTabLighting:
        return UiText.tc_ms(3);
    case kTabSystem:
        return UiText.tc_ms(4);
    case kTabReportRate:
        return UiText.tc_ms(5);
    case kTabLiftOff:
        return UiText.tc_adv_str(9);
    default:
        return UiText.tc_adv_str(2);
    }
}

// The device is read from the selected tree entry's nData; with no list window, no selection or no
// record for it, the result is kNoDevice. When asked, the model is filled in for whatever kind
// results, kNoDevice included.
DeviceKind CTesselDlg::CurrentDevice(CHidDev** model) const {
    DeviceKind kind = kNoDevice;
    if (m_lstDevice.IsWindow()) {
        HTREEITEM selected = m_lstDevice.GetSelectedItem();
        if (const TreeItemRecord* record = selected ? m_lstDevice.FindRecord(selected) : nullptr)
            kind = static_cast<DeviceKind>(record->nData);
    }
    if (model) *model = m_devices.Model(kind);
    return kind;
}

// A tab is visible only when its button was made; the lighting tab also needs ShowLed1 set with
// ShowLed2 clear, and the report-rate tab needs ShowUsbRate set and AlwaysHideUsbRate off.
bool CTesselDlg::TabVisible(int tab) const {
    if (tab < 0 || tab >= kMouseTabCount || !m_bTabCreated[tab]) return false;
    if (tab == kTabLighting) return gVar.ms.ShowLed1 != 0 && gVar.ms.ShowLed2 == 0;
    if (tab == kTabReportRate) return gVar.ms.ShowUsbRate != 0 && !gVar.ms.AlwaysHideUsbRate;
    return true;
}

// Works as a toggle: clicking the open tab closes it. E.g. with tab 2 open, SelectPageTab(2) gives
// closing = true, so every button ends unchecked and m_nOpenTab stays -1. A negative index closes
// whatever is open.
void CTesselDlg::SelectPageTab(int tab) {
    CloseSkinnedMenu();
    const bool closing = tab >= 0 && tab == m_nOpenTab;
    for (int i = 0; i < kMouseTabCount; ++i)
        if (m_btnTab[i].IsWindow()) m_btnTab[i].SetChecked(false);
    // Every tab page is hidden first, so at most one page (the chosen one) shows afterwards.
    m_pages.HideTabPages();
    m_nOpenTab = -1;
    // An index out of range, or one whose button was never made, leaves no tab open.
    if (tab >= 0 && tab < kMouseTabCount && !closing && m_btnTab[tab].IsWindow()) {
        m_btnTab[tab].SetChecked(true);
        m_nOpenTab = tab;
    }
    // The open tab affects where tabs and pages go, so everything is placed again.
    PlaceTabs();
}

// Collects each tab's visibility and its page's current size, lets PlaceMouseTabs work out
// positions around the open tab, then moves the buttons. Pages keep their size; only their
// position changes.
void CTesselDlg::PlaceTabs() {
    bool visible[kMouseTabCount];
    // A tab without a page keeps a zero size here.
    SIZE pageSizes[kMouseTabCount] = {};
    for (int i = 0; i < kMouseTabCount; ++i) {
        visible[i] = TabVisible(i);
        if (CMainPage* page = m_pages.TabPage(i)) {
            RECT rc = page->GetWindowRect();
            pageSizes[i] = SIZE{rc.right - rc.left, rc.bottom - rc.top};
        }
    }
    TabPlacement placed[kMouseTabCount];
    PlaceMouseTabs(m_layout.tabOrigin, visible, m_nOpenTab, pageSizes, placed);
    for (int i = 0; i < kMouseTabCount; ++i) {
        if (!m_btnTab[i].IsWindow()) continue;
        // Tabs that PlaceMouseTabs did not show are hidden, including those TabVisible turned
        // down.
        if (!placed[i].shown) {
            m_btnTab[i].ShowWindow(SW_HIDE);
            continue;
        }
        m_btnTab[i].MoveWindow(placed[i].tab);
        m_btnTab[i].ShowWindow(SW_SHOW);
        CMainPage* page = m_pages.TabPage(i);
        // Only the open tab's page is moved and shown; the others stay hidden from SelectPageTab
        // or ShowMouseTabs.
        if (i == m_nOpenTab && page) {
            page->MoveWindow(placed[i].page.x, placed[i].page.y, pageSizes[i].cx, pageSizes[i].cy);
            page->ShowWindow(SW_SHOW);
        }
    }
}

// Showing opens the first visible tab when none is open, and otherwise only places the tabs again.
// Hiding keeps m_nOpenTab, so the same tab opens again when the mouse is shown once more.
void CTesselDlg::ShowMouseTabs(bool show) {
    if (show) {
        int first = 0;
        while (first < kMouseTabCount && !TabVisible(first))
            ++first;
        if (m_nOpenTab < 0 && first < kMouseTabCount)
            SelectPageTab(first);
        else
            PlaceTabs();
        return;
    }
    for (int i = 0; i < kMouseTabCount; ++i)
        if (m_btnTab[i].IsWindow()) m_btnTab[i].ShowWindow(SW_HIDE);
    m_pages.HideTabPages();
}

// m_shownDevice is what RefreshPages and RefreshModeDisplay show again later. Tabs, mode buttons
// and the macro button's mouse position apply only to the mouse; the macro and bullet buttons hide
// for the pad.
void CTesselDlg::ShowDevicePage(DeviceKind kind) {
    m_shownDevice = kind;
    m_pages.ShowDevice(kind);
    ShowMouseTabs(kind == kMouseDevice);
    ShowModeButtons(kind == kMouseDevice);
    MoveMacroButton(kind == kMouseDevice);
    for (CPngBtn* button : {&m_btnMacro, &m_btnBullet})
        if (button->IsWindow()) button->ShowWindow(kind == kPadDevice ? SW_HIDE : SW_SHOW);
    Invalidate();
}

// The macro button's place depends on whether the mouse page shows, and the bullet button follows
// it. A button already in place is left alone; a moved one gets its backdrop cut again from the
// background at the new rectangle.
void CTesselDlg::MoveMacroButton(bool mouseShown) {
    RECT macro = MacroButtonPlace(m_layout, mouseShown);
    RECT bullet = BulletButtonPlace(macro);
    const SkinImage* bg = m_imgBackground.get();
    auto place = [bg](CPngBtn& button, const RECT& at) {
        if (!button.IsWindow()) return;
        RECT now = button.GetRectInParent();
        if (EqualRect(&at, &now)) return;
        button.MoveWindow(at);
        button.SetBackdrop(bg, at.left, at.top, at.right, at.bottom);
    };
    place(m_btnMacro, macro);
    place(m_btnBullet, bullet);
}

void CTesselDlg::ShowModeButtons(bool show) {
    // No count is taken unless the mouse is being shown and a mouse model exists.
    int count = (show && m_devices.Model(kMouseDevice)) ? MouseModeCount() : 0;
    if (count < 2) count = 0; // a single mode has no buttons
    // There are three buttons at most; e.g. nModeNum 2 shows buttons 0 and 1 and hides button 2,
    // while 3 or more shows all three.
    for (int i = 0; i < 3; ++i)
        if (m_btnMode[i].IsWindow()) m_btnMode[i].ShowWindow(i < count ? SW_SHOW : SW_HIDE);
}

// Gun hardware's names win over PopByte1's.
void CTesselDlg::SetModeCaptions() {
    std::wstring captions[3];
    if (ConfiguredMouseTraits().gunHardware) {
        captions[0] = UiText.tc_chiji(17);
        captions[1] = UiText.tc_chiji(19);
    } else if (gVar.ms.PopByte1 == kModeNamesOffice) {
        captions[0] = UiText.tc_ms(18);
        captions[1] = UiText.tc_ms(17);
    }
    // The named pairs cover two modes; any mode left without a name keeps its number, so that no shown
    // mode button is blank.
    for (int i = 0; i < 3; ++i)
        if (captions[i].empty()) captions[i] = Numbered(UiText.tc_ms(7), i + 1);
    // Each button keeps its own text offset when the caption changes.
    for (int i = 0; i < 3; ++i)
        if (m_btnMode[i].IsWindow()) m_btnMode[i].SetCaption(captions[i].c_str(), m_btnMode[i].m_nTextOffset);
}

// Both view buttons take the same base text, numbered 1 and 2.
void CTesselDlg::SetViewCaptions() {
    for (int i = 0; i < 2; ++i)
        if (m_btnView[i].IsWindow())
            m_btnView[i].SetCaption(Numbered(UiText.tc_adv_str(2), i + 1).c_str(), m_btnView[i].m_nTextOffset);
}

// The group is counted from 1, so group 1 checks the first button and group 2 the second. The keys
// page and the picture page each switch to that group.
void CTesselDlg::ShowViewGroup(int group) {
    for (int i = 0; i < 2; ++i)
        if (m_btnView[i].IsWindow()) m_btnView[i].SetChecked(i == group - 1);
    for (PageSlot slot : {kSlotMouseKeys, kSlotMousePicture})
        if (CMainPage* page = m_pages.Page(slot)) page->ShowViewGroup(group);
}

// The button matching the current profile's msCurMode is checked; with no current profile none is.
// Visibility again follows whether the mouse is the shown device.
void CTesselDlg::RefreshModeDisplay() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    for (int i = 0; i < 3; ++i)
        if (m_btnMode[i].IsWindow()) m_btnMode[i].SetChecked(current && current->msCurMode == i);
    ShowModeButtons(m_shownDevice == kMouseDevice);
    m_pages.ModeChanged();
    Invalidate();
}

// Run after a profile change: the pages reload first, then the same device is shown again so that
// tabs and buttons fit the new data.
void CTesselDlg::RefreshPages() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    // With no current profile, 0 is logged as the id.
    WriteLog(L"Init UI Layout for 0x%x", current ? current->id : 0u);
    m_pages.ProfileChanged();
    for (int i = 0; i < 3; ++i)
        if (m_btnMode[i].IsWindow()) m_btnMode[i].SetChecked(current && current->msCurMode == i);
    ShowDevicePage(m_shownDevice);
    // Another profile than the one a device holds is one the apply button would write.
    ShowUnappliedMarks();
}

// Every caption is set again from UiText, so a language switch changes the whole window at once.
void CTesselDlg::RefreshTexts() {
    m_btnApply.SetCaption(UiText.tc_apply.c_str(), m_btnApply.m_nTextOffset);
    m_btnMacro.SetCaption(UiText.tc_macro.c_str(), m_btnMacro.m_nTextOffset);
    m_btnRestore.SetCaption(UiText.tc_restore.c_str(), m_btnRestore.m_nTextOffset);
    if (m_btnSettings.IsWindow()) m_btnSettings.SetCaption(UiText.tc_ms(16).c_str(), m_btnSettings.m_nTextOffset);
    for (int i = 0; i < kMouseTabCount; ++i)
        if (m_btnTab[i].IsWindow()) m_btnTab[i].SetCaption(MouseTabCaption(i).c_str(), m_btnTab[i].m_nTextOffset);
    // The other captions follow the language too, so that a switch changes every text at once.
    if (m_btnBullet.IsWindow()) m_btnBullet.SetCaption(UiText.tc_bullet(4).c_str(), m_btnBullet.m_nTextOffset);
    if (m_btnHomePage.IsWindow()) m_btnHomePage.SetCaption(UiText.tc_web.c_str(), m_btnHomePage.m_nTextOffset);
    // A checked status button means the mouse is missing (see ShowDeviceStatus), so passing the
    // inverse keeps the state and changes only the text.
    if (m_btnDevStatus.IsWindow()) ShowDeviceStatus(!m_btnDevStatus.GetChecked());
    SetModeCaptions();
    SetViewCaptions();

    // The label is cleared first, so an empty version string leaves no label; the formatted label
    // holds 50 wide characters.
    gVar.VersionLabel[0] = 0;
    if (gVar.Ver[0]) swprintf(gVar.VersionLabel, 50, L"%ls %ls", UiText.tc_version.c_str(), gVar.Ver);
    if (m_lstDevice.IsWindow())
        m_lstDevice.ForEachChild(
            nullptr,
            [this](HTREEITEM item, TreeItemRecord* record, const std::wstring&) {
                // Each entry is renamed from its device kind, which its record's nData holds.
                std::wstring text = DeviceKindName(static_cast<DeviceKind>(record->nData));
                m_lstDevice.SetItem(item, text.c_str(), nullptr);
                return 0;
            },
            false);
    // The pages take the new texts before the whole window and its children are redrawn.
    m_pages.TextsChanged();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// There are three states: searching, present and missing. The button shows as checked only once
// the search is done and the mouse is missing.
void CTesselDlg::ShowDeviceStatus(bool mousePresent) {
    if (!m_btnDevStatus.IsWindow()) return;
    // While the search at start still looks, the mouse is neither there nor missing yet.
    const bool searching = m_devices.Searching();
    const std::wstring& text = searching ? UiText.tc_searching : mousePresent ? UiText.tc_msg(14) : UiText.tc_msg(13);
    m_btnDevStatus.SetCaption(text.c_str(), m_btnDevStatus.m_nTextOffset);
    m_btnDevStatus.SetChecked(!searching && !mousePresent);
}

// Pauses nest like a stack: each resume undoes the latest pause. E.g. pausing with the keyboard
// shown and then with the mouse shown, the first resume frees the mouse's picture. A resume
// without a pause does nothing.
void CTesselDlg::SetPreviewPaused(bool paused) {
    // A resume lets go of the picture its pause held, even when another device is shown by then.
    if (paused) {
        m_heldPictures.push_back(CurrentDevice());
        m_pages.SetPreviewPaused(m_heldPictures.back(), true);
    } else if (!m_heldPictures.empty()) {
        m_pages.SetPreviewPaused(m_heldPictures.back(), false);
        m_heldPictures.pop_back();
    }
}
