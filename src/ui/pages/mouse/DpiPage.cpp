#include "ui/pages/mouse/DpiPage.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/mouse/MouseState.h"
#include "records/ProfileRecord.h"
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
constexpr int kBarLeftX = 128;
constexpr int kBarLeftY = 178;
constexpr int kBarWidth = 24;
constexpr int kBarMaxLength = 300;
constexpr int kBottomMargin = 24;
constexpr DWORD kDpiFlags = 0x02;
constexpr wchar_t kLastLevel[] = L"At least one DPI level must stay on.";

int RowPitch() {
    return kRowHeight + (pSensorCfg ? pSensorCfg->DPIH : 0);
}

int LevelCountOfSensor() {
    return pSensorCfg ? std::clamp(pSensorCfg->DM, 0, CDpiDlg::kRows) : 0;
}

// The page is as tall as the sensor's rows (the bars follow the rows).
int PageHeight() {
    const int levels = std::max(LevelCountOfSensor(), 1);
    return kRowTop + (levels - 1) * RowPitch() + kRowHeight + kBottomMargin;
}

RECT RowRect(int i) {
    const int top = kRowTop + i * RowPitch();
    return RECT{kRowLeft, top, kRowRight, top + kRowHeight};
}

std::wstring DpiText(int dpi) {
    wchar_t text[16];
    swprintf(text, 16, L"%d", dpi);
    return text;
}

} // namespace

std::unique_ptr<CMainPage> CreateDpiPage(IPageHost& host) {
    return MakePage<CDpiDlg>(host);
}

CDpiDlg::CDpiDlg(IPageHost& host) : CMouseTabPage(host, PageHeight()) {}

bool CDpiDlg::SensorHasXY(uint32_t sensor) {
    return sensor == 0x3360 || sensor == 0x3389 || sensor == 0x9800;
}

MouseMode* CDpiDlg::CurrentMode() const {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return nullptr;
    return &profile->msModes[CurrentModeIndex()];
}

int CDpiDlg::CurrentModeIndex() const {
    ProfileRecord* profile = m_host.CurrentProfile();
    return profile ? std::clamp(profile->msCurMode, 0, kMouseModeCount - 1) : 0;
}

void CDpiDlg::DestroyControls() {
    for (int i = 0; i < kRows; ++i) {
        m_rows[i].DestroyWindow();
        m_colours[i].DestroyWindow();
        m_checks[i].DestroyWindow();
    }
    m_chkSeparateXY.DestroyWindow();
    m_barX.DestroyWindow();
    m_barY.DestroyWindow();
    m_nSelected = -1;
}

void CDpiDlg::CreateBar(CPngSliderBar& bar, UINT id, int left) {
    const int32_t* steps = nullptr;
    int count = 0;
    if (!SensorDpiList(gVar.ms.CurSensor, &steps, &count) || count < 2) return;
    count = std::min(count, kMaxSliderEntries);
    SkinImagePtr track = LoadSkinImage(L"mouse\\slider.png");
    SliderLayout layout;
    layout.rect = RECT{left, m_rcBars.top, left + kBarWidth, m_rcBars.bottom};
    layout.id = id;
    layout.minimum = 0;
    layout.maximum = count - 1;
    layout.backdrop = Card();
    layout.live = true;
    if (!LoadDpiBarSlider(m_hWnd, bar, track.get(), layout)) return;
    std::vector<int> values(steps, steps + count);
    bar.m_thumb.SetValueTable(count, values.data());
    bar.m_thumb.MakeEvenScale(bar.Length(), bar.m_thumb.ThumbSize(), count);
    m_strMin = DpiText(steps[0]);
    m_strMax = DpiText(steps[count - 1]);
}

void CDpiDlg::CreateControls() {
    DestroyControls();
    m_nLevels = LevelCountOfSensor();
    if (!pSensorCfg || m_nLevels == 0) return; // no description of this sensor: an empty page
    m_bXYOffered = gVar.ms.ShowXY && SensorHasXY(gVar.ms.CurSensor);

    const RECT last = RowRect(m_nLevels - 1);
    m_rcBars = RECT{kBarLeftX, kRowTop, (m_bXYOffered ? kBarLeftY : kBarLeftX) + kBarWidth,
                    std::min(static_cast<int>(last.bottom), kRowTop + kBarMaxLength)};
    for (int i = 0; i < m_nLevels; ++i) {
        const RECT row = RowRect(i);
        const int middle = (row.top + row.bottom) / 2;
        m_rows[i].Create(m_hWnd, row, i, CDpiGridDlg::kDpiRow);
        m_rows[i].ShowWindow(SW_SHOW);
        m_colours[i].m_nIndex = i;
        m_colours[i].Create(m_hWnd, RECT{row.left - 17, middle - 6, row.left - 5, middle + 6});
        if (!gVar.ms.ShowDpiColor) m_colours[i].ShowWindow(SW_HIDE);
        LoadButtonFromSkin(m_hWnd, Card(), nullptr, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_checks[i],
                           true, false, nullptr, row.right + 5, middle - 5, kFirstCheckId + i);
        if (m_checks[i].IsWindow()) {
            const RECT at = m_checks[i].GetRectInParent();
            const int height = at.bottom - at.top;
            m_checks[i].MoveWindow(row.right + 5, middle - height / 2, at.right - at.left, height);
            m_checks[i].SetBackdrop(Card(), row.right + 5, middle - height / 2, row.right + 5 + at.right - at.left,
                                    middle - height / 2 + height);
            if (!gVar.ms.ShowDpiCheck) m_checks[i].ShowWindow(SW_HIDE);
        }
    }
    CreateBar(m_barX, kXBarId, kBarLeftX);
    if (m_bXYOffered) {
        CreateBar(m_barY, kYBarId, kBarLeftY);
        LoadButtonFromSkin(m_hWnd, Card(), nullptr, L"check_nr.png", L"check_ov.png", L"check_dn.png",
                           m_chkSeparateXY, true, false, nullptr, kBarLeftX, 12, kSeparateXYId);
    }
    LoadFromProfile();
}

void CDpiDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls(); // the checks and bars are composed over the card
}

void CDpiDlg::OnDeviceChange(bool present) {
    if (present) CreateControls(); // the sensor may differ
}

bool CDpiDlg::IsOn(int row) const {
    if (row < 0 || row >= m_nLevels) return false;
    // A hidden check still holds the level's state; without a check the profile's flag stands.
    if (m_checks[row].IsWindow()) return m_checks[row].GetChecked();
    const MouseMode* mode = CurrentMode();
    return !mode || mode->dpi[row].off == 0;
}

bool CDpiDlg::Apart() const {
    return m_bXYOffered && m_chkSeparateXY.IsWindow() && m_chkSeparateXY.GetChecked();
}

void CDpiDlg::LoadFromProfile() {
    const MouseMode* mode = CurrentMode();
    if (!mode || m_nLevels == 0) return;
    if (m_chkSeparateXY.IsWindow()) m_chkSeparateXY.SetChecked(mode->separateXY != 0);
    const bool apart = Apart();
    for (int i = 0; i < m_nLevels; ++i) {
        const DpiLevel& level = mode->dpi[i];
        m_rows[i].SetApart(apart);
        m_rows[i].SetValues(static_cast<int>(level.x), static_cast<int>(apart ? level.y : level.x));
        m_colours[i].SetColor(level.colour);
        if (m_checks[i].IsWindow()) m_checks[i].SetChecked(level.off == 0);
    }
    const int current = g_nCurDpiLevel[CurrentModeIndex()];
    if (current >= 0 && current < m_nLevels) {
        MarkCurrent(current);
        Select(current);
    } else {
        MarkCurrent(-1);
        // Before the mouse reported a level the bars edit the first level that is on.
        int first = 0;
        while (first < m_nLevels - 1 && !IsOn(first)) ++first;
        Select(first);
    }
    Invalidate();
}

void CDpiDlg::StoreToProfile() {
    MouseMode* mode = CurrentMode();
    if (!mode || m_nLevels == 0) return;
    for (int i = 0; i < m_nLevels; ++i) {
        DpiLevel& level = mode->dpi[i];
        level.x = static_cast<uint32_t>(m_rows[i].X());
        level.y = static_cast<uint32_t>(m_rows[i].Y());
        level.colour = m_colours[i].GetColor();
        level.off = IsOn(i) ? 0 : 1;
    }
    if (m_bXYOffered) mode->separateXY = Apart() ? 1 : 0;
}

void CDpiDlg::Changed() {
    if (!m_host.CurrentProfile()) return;
    StoreToProfile();
    m_host.RequestApply(kMouseDevice, kDpiFlags);
}

void CDpiDlg::Select(int row) {
    if (row < 0 || row >= m_nLevels) return;
    m_nSelected = row;
    for (int i = 0; i < m_nLevels; ++i) m_rows[i].SetSelected(i == row);
    if (m_barX.IsWindow()) m_barX.m_thumb.SetPos(m_rows[row].X(), false);
    if (m_barY.IsWindow()) m_barY.m_thumb.SetPos(m_rows[row].Y(), false);
}

void CDpiDlg::MarkCurrent(int row) {
    for (int i = 0; i < m_nLevels; ++i) m_rows[i].SetCurrent(i == row);
}

void CDpiDlg::SelectDpiLevel(int index) {
    if (index < 0 || index > 9 || index >= m_nLevels) return;
    Select(index);
    MarkCurrent(index);
}

void CDpiDlg::OnBar(UINT msg, int value, UINT bar) {
    if (m_nSelected < 0 || value <= 0) return;
    CDpiGridDlg& row = m_rows[m_nSelected];
    const bool apart = Apart();
    int x = row.X(), y = row.Y();
    if (bar == kXBarId) x = value;
    else y = value;
    if (!apart) x = y = value;
    row.SetValues(x, y);
    if (msg != kMsgSliderSet) return;
    if (!apart) {
        CPngSliderBar& other = bar == kXBarId ? m_barY : m_barX;
        if (other.IsWindow()) other.m_thumb.SetPos(value, false);
    }
    Changed();
}

void CDpiDlg::OnCheck(int row) {
    if (row < 0 || row >= m_nLevels || !m_checks[row].IsWindow()) return;
    const bool turningOff = m_checks[row].GetChecked();
    if (turningOff) {
        std::vector<bool> on(static_cast<size_t>(m_nLevels));
        for (int i = 0; i < m_nLevels; ++i) on[i] = IsOn(i);
        if (!MayTurnOff(on, row)) {
            ShowMessage(kLastLevel, m_host.Window());
            return;
        }
        int& current = g_nCurDpiLevel[CurrentModeIndex()];
        if (current == row) {
            on[row] = false;
            const int next = NextCurrentLevel(on, row, gVar.ms.DpiJump != 0);
            if (next >= 0) {
                current = next;
                MarkCurrent(next);
                Select(next);
            }
        }
    }
    m_checks[row].SetChecked(!turningOff);
    Changed();
}

void CDpiDlg::OnSeparateXY() {
    if (!m_chkSeparateXY.IsWindow()) return;
    const bool apart = !m_chkSeparateXY.GetChecked();
    m_chkSeparateXY.SetChecked(apart);
    for (int i = 0; i < m_nLevels; ++i) {
        m_rows[i].SetApart(apart);
        if (!apart) m_rows[i].SetValues(m_rows[i].X(), m_rows[i].X());
    }
    if (!apart && m_nSelected >= 0 && m_barY.IsWindow()) m_barY.m_thumb.SetPos(m_rows[m_nSelected].X(), false);
    Changed();
}

BOOL CDpiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id >= kFirstCheckId && id < kFirstCheckId + kRows) {
            OnCheck(static_cast<int>(id - kFirstCheckId));
            return TRUE;
        }
        if (id == kSeparateXYId) {
            OnSeparateXY();
            return TRUE;
        }
    }
    return CMouseTabPage::OnCommand(wParam, lParam);
}

LRESULT CDpiDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
    case kMsgSliderChanging:
        if (lParam == kXBarId || lParam == kYBarId) OnBar(msg, static_cast<int>(wParam), static_cast<UINT>(lParam));
        return 0;
    case kMsgGridClicked:
        if (IsOn(static_cast<int>(lParam))) Select(static_cast<int>(lParam));
        return 0;
    case kMsgColourChosen:
        Changed();
        return 0;
    default:
        return CMouseTabPage::WindowProc(msg, wParam, lParam);
    }
}

void CDpiDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    if (m_nLevels == 0) return;
    if (m_chkSeparateXY.IsWindow()) DrawLabel(screen, L"X / Y", RECT{kBarLeftX + 16, 6, client.right - 4, 28});
    DrawLabel(screen, L"X", RECT{kBarLeftX, kRowTop - 18, kBarLeftX + kBarWidth, kRowTop - 2}, DT_CENTER);
    if (m_barY.IsWindow())
        DrawLabel(screen, L"Y", RECT{kBarLeftY, kRowTop - 18, kBarLeftY + kBarWidth, kRowTop - 2}, DT_CENTER);
    // The smallest step at the bars' top, the largest at their bottom.
    const int labelsLeft = m_rcBars.right + 4;
    DrawLabel(screen, m_strMin, RECT{labelsLeft, m_rcBars.top, client.right - 2, m_rcBars.top + 18});
    DrawLabel(screen, m_strMax, RECT{labelsLeft, m_rcBars.bottom - 18, client.right - 2, m_rcBars.bottom});
}
