/*
 * Runs the lift-off distance page: one row per configured level, each with an on check, and one
 * vertical 16-step bar that edits the selected row. The low byte of gVar.ms.LOD gives the number
 * of levels and its second byte the gap between rows. Values and the enable mask are read from and
 * written to the current profile's current mouse mode, and every accepted change stores them and
 * requests a general apply. The mouse's current level per mode is kept in g_nCurLODLevel.
 */
#include "ui/pages/mouse/LodPage.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
#include "device/hid/MouseReported.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"

namespace {

constexpr int kRowTop = kLevelRowsTop;
constexpr int kBarLeft = 140;
constexpr int kBarWidth = 24;
constexpr int kSteps = 16;
constexpr wchar_t kLastLevel[] = L"At least one lift-off level must stay on.";
constexpr int kStepValues[kSteps] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

int ConfiguredLevels() {
    const int count = gVar.ms.LOD & 0xFF;
    // E.g. LOD 0x0304 gives 4 levels 3 pixels apart; a low byte of 0 gives 6 levels; counts above
    // kRows are capped.
    return std::clamp(count == 0 ? 6 : count, 1, CLODDlg::kRows);
}

// The option's second byte is the gap between rows.
RECT RowRect(int i) {
    return LevelRowRect(i, (gVar.ms.LOD >> 8) & 0xFF);
}

int PageHeight() {
    return LevelPageHeight(ConfiguredLevels(), (gVar.ms.LOD >> 8) & 0xFF);
}

} // namespace

std::unique_ptr<CMainPage> CreateLodPage(IPageHost& host) {
    return MakePage<CLODDlg>(host);
}

CLODDlg::CLODDlg(IPageHost& host)
    : CMouseTabPage(host, PageHeight()), m_levels([this](int row) {
          // Without a check the profile's mask stands.
          ProfileRecord* profile = m_host.CurrentProfile();
          // Without a profile every level counts as on.
          if (!profile) return true;
          return ((profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)].lodEnableMask >> row) &
                  1) != 0;
      }) {}

void CLODDlg::DestroyControls() {
    m_levels.Destroy();
    m_bar.DestroyWindow();
}

void CLODDlg::CreateControls() {
    // Destroying first lets a skin reload rebuild the rows and the bar.
    DestroyControls();
    const int levels = ConfiguredLevels();
    m_levels.Create(m_hWnd, Card(), levels, CDpiGridDlg::kDistanceRow, kFirstCheckId, RowRect);
    // The bar runs from the rows' top to the last row's bottom, cut to the track image's length.
    MakeLevelBar(m_hWnd, m_bar, Card(), RECT{kBarLeft, kRowTop, kBarLeft + kBarWidth, RowRect(levels - 1).bottom},
                 kBarId, kStepValues, kSteps, 0);
    LoadFromProfile();
}

void CLODDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls();
}

void CLODDlg::LoadFromProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || m_levels.Count() == 0) return;
    const int modeIndex = std::clamp(profile->msCurMode, 0, kMouseModeCount - 1);
    const MouseMode& mode = profile->msModes[modeIndex];
    for (int i = 0; i < m_levels.Count(); ++i) {
        // Stored values are clamped to the bar's 0-15 steps; the row shows the step as both of its
        // values.
        const int step = std::clamp(static_cast<int>(mode.lodValues[i]), 0, kSteps - 1);
        m_levels.Row(i).SetValues(step, step);
        if (m_levels.Check(i).IsWindow()) m_levels.Check(i).SetChecked((mode.lodEnableMask >> i) & 1);
    }
    m_levels.ShowOnStates();
    const int current = g_nCurLODLevel[modeIndex];
    m_levels.MarkCurrent(current);
    // A current level outside the rows, or above 7, selects row 0 instead; MarkCurrent then marks
    // no row.
    if (current >= 0 && current < m_levels.Count() && current <= 7)
        Select(current);
    else
        Select(0);
}

void CLODDlg::StoreToProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || m_levels.Count() == 0) return;
    MouseMode& mode = profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)];
    // All eight bits start on and only rows that are off clear theirs, so bits past the shown rows
    // stay set.
    mode.lodEnableMask = 0xFF;
    for (int i = 0; i < std::min(m_levels.Count(), kMouseLodLevels); ++i) {
        // X() is the step the row shows.
        mode.lodValues[i] = static_cast<uint8_t>(m_levels.Row(i).X());
        if (!m_levels.IsOn(i)) mode.lodEnableMask &= static_cast<uint8_t>(~(1u << i));
    }
}

void CLODDlg::Changed() {
    if (!m_host.CurrentProfile()) return;
    StoreToProfile();
    m_host.RequestApply(kMouseDevice, kApplyGeneral);
}

// Returns a reference into g_nCurLODLevel so ClickCheck can move the current level in place.
int& CLODDlg::CurrentLevel() {
    ProfileRecord* profile = m_host.CurrentProfile();
    return g_nCurLODLevel[profile ? std::clamp(profile->msCurMode, 0, kMouseModeCount - 1) : 0];
}

void CLODDlg::Select(int row) {
    if (!m_levels.Select(row)) return;
    if (m_bar.IsWindow()) m_bar.m_thumb.SetPos(m_levels.Row(row).X(), false);
}

BOOL CLODDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A check click is consumed even when ClickCheck refuses it.
    if (const int row = m_levels.RowOfCheck(id); HIWORD(wParam) == BN_CLICKED && row >= 0) {
        bool moved = false;
        int& current = CurrentLevel();
        if (m_levels.ClickCheck(row, current, m_host.Window(), kLastLevel, &moved)) {
            if (moved) Select(current);
            Changed();
        }
        return TRUE;
    }
    return CMouseTabPage::OnCommand(wParam, lParam);
}

LRESULT CLODDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
    case kMsgSliderChanging:
        // Dragging updates the selected row live; only the final set value stores and applies.
        if (static_cast<UINT>(lParam) == kBarId && m_levels.Selected() >= 0) {
            const int step = std::clamp(static_cast<int>(wParam), 0, kSteps - 1);
            m_levels.Row(m_levels.Selected()).SetValues(step, step);
            if (msg == kMsgSliderSet) Changed();
        }
        return 0;
    case kMsgGridClicked:
        // A click on a row whose level is off does not select it.
        if (m_levels.IsOn(static_cast<int>(lParam))) Select(static_cast<int>(lParam));
        return 0;
    default:
        return CMouseTabPage::WindowProc(msg, wParam, lParam);
    }
}

void CLODDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    DrawLabel(screen, UiText.tc_adv_str(4), RECT{18, 10, client.right - 4, 32});
    if (!m_bar.IsWindow()) return;
    const RECT bar = m_bar.GetRectInParent();
    // The largest distance at the bar's top, the smallest at its bottom.
    DrawLabel(screen, L"2.0 mm", RECT{bar.right + 6, bar.top, client.right - 2, bar.top + 18});
    DrawLabel(screen, L"0.5 mm", RECT{bar.right + 6, bar.bottom - 18, client.right - 2, bar.bottom});
}
