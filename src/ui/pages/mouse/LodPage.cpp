#include "ui/pages/mouse/LodPage.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "device/mouse/MouseState.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/pages/mouse/LevelChecks.h"

namespace {

constexpr int kRowLeft = 40;
constexpr int kRowRight = 82;
constexpr int kRowTop = 45;
constexpr int kRowHeight = 42;
constexpr int kBarLeft = 140;
constexpr int kBarWidth = 24;
constexpr int kSteps = 16;
constexpr DWORD kLodFlags = 0x02;
constexpr wchar_t kLastLevel[] = L"At least one lift-off level must stay on.";
constexpr int kStepValues[kSteps] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

int ConfiguredLevels() {
    const int count = gVar.ms.LOD & 0xFF;
    return std::clamp(count == 0 ? 6 : count, 1, CLODDlg::kRows);
}

int RowPitch() {
    return kRowHeight + ((gVar.ms.LOD >> 8) & 0xFF);
}

RECT RowRect(int i) {
    const int top = kRowTop + i * RowPitch();
    return RECT{kRowLeft, top, kRowRight, top + kRowHeight};
}

int PageHeight() {
    return RowRect(ConfiguredLevels() - 1).bottom + 24;
}

} // namespace

std::unique_ptr<CMainPage> CreateLodPage(IPageHost& host) {
    return MakePage<CLODDlg>(host);
}

CLODDlg::CLODDlg(IPageHost& host) : CMouseTabPage(host, PageHeight()) {}

void CLODDlg::DestroyControls() {
    for (int i = 0; i < kRows; ++i) {
        m_rows[i].DestroyWindow();
        m_checks[i].DestroyWindow();
    }
    m_bar.DestroyWindow();
    m_nSelected = -1;
}

void CLODDlg::CreateControls() {
    DestroyControls();
    m_nLevels = ConfiguredLevels();
    for (int i = 0; i < m_nLevels; ++i) {
        const RECT row = RowRect(i);
        const int middle = (row.top + row.bottom) / 2;
        m_rows[i].Create(m_hWnd, row, i, CDpiGridDlg::kDistanceRow);
        m_rows[i].ShowWindow(SW_SHOW);
        const POINT checkAt{row.right + 5, middle - 5};
        LoadButtonFromSkin(m_hWnd, Card(), &checkAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_checks[i],
                           true, false, nullptr, checkAt.x, checkAt.y, kFirstCheckId + i);
        if (m_checks[i].IsWindow() && !gVar.ms.ShowDpiCheck) m_checks[i].ShowWindow(SW_HIDE);
    }
    SkinImagePtr track = LoadSkinImage(L"mouse\\slider.png");
    SliderLayout layout;
    layout.rect = RECT{kBarLeft, kRowTop, kBarLeft + kBarWidth,
                       std::min(static_cast<int>(RowRect(m_nLevels - 1).bottom), kRowTop + ImageHeight(track.get()))};
    layout.id = kBarId;
    layout.minimum = 0;
    layout.maximum = kSteps - 1;
    layout.backdrop = Card();
    layout.live = true;
    if (LoadDpiBarSlider(m_hWnd, m_bar, track.get(), layout)) {
        m_bar.m_thumb.SetValueTable(kSteps, kStepValues);
        m_bar.m_thumb.MakeEvenScale(m_bar.Length(), m_bar.m_thumb.ThumbSize(), kSteps);
    }
    LoadFromProfile();
}

void CLODDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls();
}

bool CLODDlg::IsOn(int row) const {
    if (row < 0 || row >= m_nLevels) return false;
    // A hidden check still holds the level's state; without a check the profile's mask stands.
    if (m_checks[row].IsWindow()) return m_checks[row].GetChecked();
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return true;
    return (profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)].lodEnableMask >> row) & 1;
}

void CLODDlg::LoadFromProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || m_nLevels == 0) return;
    const int modeIndex = std::clamp(profile->msCurMode, 0, kMouseModeCount - 1);
    const MouseMode& mode = profile->msModes[modeIndex];
    for (int i = 0; i < m_nLevels; ++i) {
        const int step = std::clamp(static_cast<int>(mode.lodValues[i]), 0, kSteps - 1);
        m_rows[i].SetValues(step, step);
        if (m_checks[i].IsWindow()) m_checks[i].SetChecked((mode.lodEnableMask >> i) & 1);
    }
    const int current = g_nCurLODLevel[modeIndex];
    for (int i = 0; i < m_nLevels; ++i) m_rows[i].SetCurrent(i == current);
    if (current >= 0 && current < m_nLevels && current <= 7)
        Select(current);
    else
        Select(0);
}

void CLODDlg::StoreToProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || m_nLevels == 0) return;
    MouseMode& mode = profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)];
    mode.lodEnableMask = 0xFF;
    for (int i = 0; i < std::min(m_nLevels, kMouseLodLevels); ++i) {
        mode.lodValues[i] = static_cast<uint8_t>(m_rows[i].X());
        if (!IsOn(i)) mode.lodEnableMask &= static_cast<uint8_t>(~(1u << i));
    }
}

void CLODDlg::Changed() {
    if (!m_host.CurrentProfile()) return;
    StoreToProfile();
    m_host.RequestApply(kMouseDevice, kLodFlags);
}

void CLODDlg::Select(int row) {
    if (row < 0 || row >= m_nLevels) return;
    m_nSelected = row;
    for (int i = 0; i < m_nLevels; ++i) m_rows[i].SetSelected(i == row);
    if (m_bar.IsWindow()) m_bar.m_thumb.SetPos(m_rows[row].X(), false);
}

void CLODDlg::OnCheck(int row) {
    if (row < 0 || row >= m_nLevels || !m_checks[row].IsWindow()) return;
    const bool turningOff = m_checks[row].GetChecked();
    if (turningOff) {
        std::vector<bool> on(static_cast<size_t>(m_nLevels));
        for (int i = 0; i < m_nLevels; ++i) on[i] = IsOn(i);
        if (!MayTurnOff(on, row)) {
            ShowMessage(kLastLevel, m_host.Window());
            return;
        }
        ProfileRecord* profile = m_host.CurrentProfile();
        int& current = g_nCurLODLevel[profile ? std::clamp(profile->msCurMode, 0, kMouseModeCount - 1) : 0];
        if (current == row) {
            on[row] = false;
            const int next = NextCurrentLevel(on, row, gVar.ms.DpiJump != 0);
            if (next >= 0) {
                current = next;
                for (int i = 0; i < m_nLevels; ++i) m_rows[i].SetCurrent(i == next);
                Select(next);
            }
        }
    }
    m_checks[row].SetChecked(!turningOff);
    Changed();
}

BOOL CLODDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstCheckId && id < kFirstCheckId + kRows) {
        OnCheck(static_cast<int>(id - kFirstCheckId));
        return TRUE;
    }
    return CMouseTabPage::OnCommand(wParam, lParam);
}

LRESULT CLODDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
    case kMsgSliderChanging:
        if (static_cast<UINT>(lParam) == kBarId && m_nSelected >= 0) {
            const int step = std::clamp(static_cast<int>(wParam), 0, kSteps - 1);
            m_rows[m_nSelected].SetValues(step, step);
            if (msg == kMsgSliderSet) Changed();
        }
        return 0;
    case kMsgGridClicked:
        if (IsOn(static_cast<int>(lParam))) Select(static_cast<int>(lParam));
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
    DrawLabel(screen, L"0.5 mm", RECT{bar.right + 6, bar.top, client.right - 2, bar.top + 18});
    DrawLabel(screen, L"2.0 mm", RECT{bar.right + 6, bar.bottom - 18, client.right - 2, bar.bottom});
}
