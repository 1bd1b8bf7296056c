/*
 * Builds and drives the DPI page. CreateControls destroys and rebuilds every child from the sensor
 * description (pSensorCfg, gVar.ms), then LoadFromProfile copies the current mode's levels into
 * the rows, checks, colour buttons and number boxes and picks a selected row. User actions (bars,
 * typed numbers, checks, colour picks, the X/Y check) first edit those widgets. Changed then
 * copies all of them back through StoreToProfile and requests kApplyGeneral, so between loads the
 * widgets hold the working state. The current mode is the profile's msCurMode clamped into the
 * mode range.
 */
#include "ui/pages/mouse/DpiPage.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyFlags.h"
#include "device/hid/MouseReported.h"
#include "records/ProfileRecord.h"
#include "ui/controls/ButtonLoaders.h"

namespace {

constexpr int kRowTop = kLevelRowsTop;
// Right of each row's check its number box, then the bars.
constexpr int kEntryLeft = 102;
constexpr int kEntryWidth = 42;
constexpr int kEntryHeight = 20;
constexpr int kBarLeftX = 150;
constexpr int kBarLeftY = 180;
constexpr int kBarWidth = 24;
constexpr int kBarMaxLength = 300;
constexpr wchar_t kLastLevel[] = L"At least one DPI level must stay on.";

// DPIH is the row spacing; without a description it is 0.
int RowGap() {
    return pSensorCfg ? pSensorCfg->DPIH : 0;
}

int LevelCountOfSensor() {
    // DM is clamped to 0 to kRows, so the fixed arrays of ten colour buttons and ten boxes are
    // never indexed past their end.
    return pSensorCfg ? std::clamp(pSensorCfg->DM, 0, CDpiDlg::kRows) : 0;
}

// The page is as tall as the sensor's rows (the bars follow the rows).
int PageHeight() {
    // The page keeps at least one row's height even when the sensor has no levels.
    return LevelPageHeight(std::max(LevelCountOfSensor(), 1), RowGap());
}

RECT RowRect(int i) {
    return LevelRowRect(i, RowGap());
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

CDpiDlg::CDpiDlg(IPageHost& host)
    : CMouseTabPage(host, PageHeight()), m_levels([this](int row) {
          const MouseMode* mode = CurrentMode();
          return !mode || mode->dpi[row].off == 0;
      }) {}

MouseMode* CDpiDlg::CurrentMode() const {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return nullptr;
    return &profile->msModes[CurrentModeIndex()];
}

int CDpiDlg::CurrentModeIndex() const {
    ProfileRecord* profile = m_host.CurrentProfile();
    // Clamping keeps indexing of msModes and g_nCurDpiLevel in range whatever the profile holds.
    return profile ? std::clamp(profile->msCurMode, 0, kMouseModeCount - 1) : 0;
}

void CDpiDlg::DestroyControls() {
    // Destroying first lets CreateControls run again after a skin change or a device arrival
    // without leaving duplicate windows.
    m_levels.Destroy();
    for (CColorBtnDlg& colour : m_colours)
        colour.DestroyWindow();
    for (CLevelEntry& entry : m_entries)
        entry.DestroyWindow();
    m_chkSeparateXY.DestroyWindow();
    m_barX.DestroyWindow();
    m_barY.DestroyWindow();
}

void CDpiDlg::CreateBar(CPngSliderBar& bar, UINT id, int left) {
    const int32_t* steps = nullptr;
    int count = 0;
    // A bar needs at least two steps; otherwise it is not created and the min and max labels keep
    // their earlier text.
    if (!SensorDpiList(gVar.ms.CurSensor, &steps, &count) || count < 2) return;
    // Steps past kMaxSliderEntries are dropped, so the top label shows the last kept step.
    count = std::min(count, kMaxSliderEntries);
    const std::vector<int> values(steps, steps + count);
    if (!MakeLevelBar(m_hWnd, bar, Card(), RECT{left, m_rcBars.top, left + kBarWidth, m_rcBars.bottom}, id,
                      values.data(), count, kBarMaxLength))
        return;
    m_strMin = DpiText(steps[0]);
    m_strMax = DpiText(steps[count - 1]);
}

void CDpiDlg::CreateControls() {
    DestroyControls();
    const int levels = pSensorCfg ? LevelCountOfSensor() : 0;
    if (levels == 0) return; // no description of this sensor: an empty page
    // The Y bar and the separate X/Y check exist only when the description enables ShowXY and the
    // sensor supports separate axes.
    m_bXYOffered = gVar.ms.ShowXY && SensorHasSeparateXY(gVar.ms.CurSensor);

    const RECT last = RowRect(levels - 1);
    // The bars run from the first row's top to the last row's bottom, at most 300 pixels. Their
    // right edge takes in the Y bar only when it is offered.
    m_rcBars = RECT{kBarLeftX, kRowTop, (m_bXYOffered ? kBarLeftY : kBarLeftX) + kBarWidth,
                    std::min(static_cast<int>(last.bottom), kRowTop + kBarMaxLength)};
    m_levels.Create(m_hWnd, Card(), levels, CDpiGridDlg::kDpiRow, kFirstCheckId, RowRect);
    for (int i = 0; i < levels; ++i) {
        const RECT row = RowRect(i);
        // Each colour button is 12 by 12 and each box 20 tall, both centred on the row's middle:
        // middle - 10 to middle + 10.
        const int middle = (row.top + row.bottom) / 2;
        m_colours[i].m_nIndex = i;
        m_colours[i].Create(m_hWnd, RECT{row.left - 17, middle - 6, row.left - 5, middle + 6});
        // Hidden colour buttons are still created, because loading and storing read and write the
        // colour through them.
        if (!gVar.ms.ShowDpiColor) m_colours[i].ShowWindow(SW_HIDE);
        m_entries[i].Create(m_hWnd,
                            RECT{kEntryLeft, middle - kEntryHeight / 2, kEntryLeft + kEntryWidth,
                                 middle + kEntryHeight - kEntryHeight / 2},
                            i, kFirstEntryId + i);
    }
    // The X bar is created last, after the rows whose bounds set m_rcBars.
    CreateBar(m_barX, kXBarId, kBarLeftX);
    if (m_bXYOffered) {
        CreateBar(m_barY, kYBarId, kBarLeftY);
        LoadButtonFromSkin(m_hWnd, Card(), nullptr, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkSeparateXY,
                           true, false, nullptr, kBarLeftX, 12, kSeparateXYId);
    }
    LoadFromProfile();
}

void CDpiDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls(); // the checks and bars are composed over the card
}

void CDpiDlg::OnDeviceChange(bool present) {
    // A removed device changes nothing; the controls stay as they were.
    if (present) CreateControls(); // the sensor may differ
}

bool CDpiDlg::Apart() const {
    // Without the check window, X and Y count as joined.
    return m_bXYOffered && m_chkSeparateXY.IsWindow() && m_chkSeparateXY.GetChecked();
}

void CDpiDlg::LoadFromProfile() {
    const MouseMode* mode = CurrentMode();
    if (!mode || m_levels.Count() == 0) return;
    // The check is set before Apart reads it, so each row's apart state follows the profile.
    if (m_chkSeparateXY.IsWindow()) m_chkSeparateXY.SetChecked(mode->separateXY != 0);
    const bool apart = Apart();
    for (int i = 0; i < m_levels.Count(); ++i) {
        const DpiLevel& level = mode->dpi[i];
        m_levels.Row(i).SetApart(apart);
        // With the axes joined, the row's Y takes X, so StoreToProfile later writes Y equal to X.
        m_levels.Row(i).SetValues(static_cast<int>(level.x), static_cast<int>(apart ? level.y : level.x));
        m_colours[i].SetColor(level.colour);
        if (m_levels.Check(i).IsWindow()) m_levels.Check(i).SetChecked(level.off == 0);
    }
    ShowRowStates();
    // g_nCurDpiLevel holds the level the mouse reported for each mode; a value outside the rows,
    // as before any report, marks nothing.
    const int current = g_nCurDpiLevel[CurrentModeIndex()];
    if (current >= 0 && current < m_levels.Count()) {
        m_levels.MarkCurrent(current);
        Select(current);
    } else {
        m_levels.MarkCurrent(-1);
        // Before the mouse reported a level the bars edit the first level that is on.
        int first = 0;
        // The loop stops at the last row, so if every row is off the last one is selected. With
        // rows 0 and 1 off, row 2 is chosen.
        while (first < m_levels.Count() - 1 && !m_levels.IsOn(first))
            ++first;
        Select(first);
    }
    Invalidate();
}

void CDpiDlg::StoreToProfile() {
    MouseMode* mode = CurrentMode();
    if (!mode || m_levels.Count() == 0) return;
    for (int i = 0; i < m_levels.Count(); ++i) {
        DpiLevel& level = mode->dpi[i];
        level.x = static_cast<uint32_t>(m_levels.Row(i).X());
        level.y = static_cast<uint32_t>(m_levels.Row(i).Y());
        level.colour = m_colours[i].GetColor();
        // The off flag is written as 0 or 1 from the check state.
        level.off = m_levels.IsOn(i) ? 0 : 1;
    }
    // For sensors without separate axes, separateXY keeps whatever the profile held.
    if (m_bXYOffered) mode->separateXY = Apart() ? 1 : 0;
}

void CDpiDlg::ShowRowStates() {
    m_levels.ShowOnStates();
    for (int i = 0; i < m_levels.Count(); ++i) {
        m_entries[i].SetNumber(m_levels.Row(i).X());
        m_entries[i].SetDimmed(!m_levels.IsOn(i));
    }
}

void CDpiDlg::OnTyped(int row, int typed) {
    if (row < 0 || row >= m_levels.Count()) return;
    // A negative position means no step was found and the typed value is dropped.
    const int position = NearestDpiPosition(gVar.ms.CurSensor, typed);
    if (position < 0) return;
    const int dpi = SensorDpiAt(gVar.ms.CurSensor, position);
    CDpiGridDlg& level = m_levels.Row(row);
    // The box sets X; without separate X and Y it sets both.
    level.SetValues(dpi, Apart() ? level.Y() : dpi);
    // The box shows the snapped step, not the digits that were typed.
    m_entries[row].SetNumber(dpi);
    // The bars move only when the typed row is the one they edit.
    if (row == m_levels.Selected()) {
        if (m_barX.IsWindow()) m_barX.m_thumb.SetPos(level.X(), false);
        if (m_barY.IsWindow()) m_barY.m_thumb.SetPos(level.Y(), false);
    }
    Changed();
}

void CDpiDlg::Changed() {
    if (!m_host.CurrentProfile()) return;
    StoreToProfile();
    m_host.RequestApply(kMouseDevice, kApplyGeneral);
}

void CDpiDlg::Select(int row) {
    // When the level rows refuse the row, the bars keep their old positions.
    if (!m_levels.Select(row)) return;
    if (m_barX.IsWindow()) m_barX.m_thumb.SetPos(m_levels.Row(row).X(), false);
    if (m_barY.IsWindow()) m_barY.m_thumb.SetPos(m_levels.Row(row).Y(), false);
}

void CDpiDlg::SelectDpiLevel(int index) {
    // 9 is the last index of the kRows arrays; the row must also exist for this sensor.
    if (index < 0 || index > 9 || index >= m_levels.Count()) return;
    Select(index);
    m_levels.MarkCurrent(index);
}

void CDpiDlg::OnBar(UINT msg, int value, UINT bar) {
    // With no selected row, or a value of zero or less, the bar message changes nothing.
    if (m_levels.Selected() < 0 || value <= 0) return;
    CDpiGridDlg& row = m_levels.Row(m_levels.Selected());
    const bool apart = Apart();
    int x = row.X(), y = row.Y();
    if (bar == kXBarId)
        x = value;
    else
        y = value;
    // With the axes joined, both take the moved bar's value, whichever bar sent it.
    if (!apart) x = y = value;
    row.SetValues(x, y);
    m_entries[m_levels.Selected()].SetNumber(x);
    // Dragging updates only the row and its box. The release also moves the other bar and stores
    // and applies the change.
    if (msg != kMsgSliderSet) return;
    if (!apart) {
        CPngSliderBar& other = bar == kXBarId ? m_barY : m_barX;
        if (other.IsWindow()) other.m_thumb.SetPos(value, false);
    }
    Changed();
}

void CDpiDlg::OnSeparateXY() {
    if (!m_chkSeparateXY.IsWindow()) return;
    // The check is toggled here from its own state. Turning separate axes off copies each row's X
    // into its Y.
    const bool apart = !m_chkSeparateXY.GetChecked();
    m_chkSeparateXY.SetChecked(apart);
    for (int i = 0; i < m_levels.Count(); ++i) {
        m_levels.Row(i).SetApart(apart);
        if (!apart) m_levels.Row(i).SetValues(m_levels.Row(i).X(), m_levels.Row(i).X());
    }
    ShowRowStates();
    // With the axes joined again, the Y bar is moved to the selected row's X.
    if (!apart && m_levels.Selected() >= 0 && m_barY.IsWindow())
        m_barY.m_thumb.SetPos(m_levels.Row(m_levels.Selected()).X(), false);
    Changed();
}

BOOL CDpiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (const int row = m_levels.RowOfCheck(id); row >= 0) {
            bool moved = false;
            // ClickCheck gets the current level, the owner window and the text to show if the last
            // level would go off. When it reports moved, the selection follows the level in
            // g_nCurDpiLevel.
            if (m_levels.ClickCheck(row, g_nCurDpiLevel[CurrentModeIndex()], m_host.Window(), kLastLevel, &moved)) {
                if (moved) Select(g_nCurDpiLevel[CurrentModeIndex()]);
                ShowRowStates();
                Changed();
            }
            // A check click is handled here even when refused, so the base class never sees it.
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
        // Slider messages are consumed here whatever their id.
        if (lParam == kXBarId || lParam == kYBarId) OnBar(msg, static_cast<int>(wParam), static_cast<UINT>(lParam));
        return 0;
    case kMsgGridClicked:
        // A click on an off row does not select it.
        if (m_levels.IsOn(static_cast<int>(lParam))) Select(static_cast<int>(lParam));
        return 0;
    case kMsgColourChosen:
        // The picked colour is already in its button; StoreToProfile reads it from there.
        Changed();
        return 0;
    case kMsgLevelTyped:
        // The typed value arrives in wParam and the row in lParam.
        OnTyped(static_cast<int>(lParam), static_cast<int>(wParam));
        return 0;
    default:
        return CMouseTabPage::WindowProc(msg, wParam, lParam);
    }
}

void CDpiDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    // A page with no sensor levels draws only the base.
    if (m_levels.Count() == 0) return;
    if (m_chkSeparateXY.IsWindow()) DrawLabel(screen, L"X / Y", RECT{kBarLeftX + 16, 6, client.right - 4, 28});
    DrawLabel(screen, L"X", RECT{kBarLeftX, kRowTop - 18, kBarLeftX + kBarWidth, kRowTop - 2}, DT_CENTER);
    if (m_barY.IsWindow())
        DrawLabel(screen, L"Y", RECT{kBarLeftY, kRowTop - 18, kBarLeftY + kBarWidth, kRowTop - 2}, DT_CENTER);
    // The largest step at the bars' top, the smallest at their bottom.
    const int labelsLeft = m_rcBars.right + 3;
    // The largest kept step is drawn at the bars' top and the smallest at their bottom.
    DrawLabel(screen, m_strMax, RECT{labelsLeft, m_rcBars.top, client.right, m_rcBars.top + 18});
    DrawLabel(screen, m_strMin, RECT{labelsLeft, m_rcBars.bottom - 18, client.right, m_rcBars.bottom});
}
