/*
 * Holds the pointer settings of the current mode. CreateControls builds three sliders, two checks
 * and, with ShowLODBar, a fourth height slider, then shows the profile. Releasing a slider or
 * clicking a check stores every control into the mode through Store and requests an apply. While
 * the height slider is moving, only m_nHeightShown and the painted text change. The page height
 * and the height slider's presence both depend on ShowLODBar, which the constructor reads once.
 */
#include "ui/pages/mouse/SysPage.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"

namespace {

constexpr int kLeft = 18;
constexpr int kSliderWidth = 175;
constexpr int kSliderHeight = 18;
constexpr int kValueLeft = 200;
constexpr int kLabelHeight = 20;
// Ten places, shown as 1 to 10 mm from the values 0 to 9.
constexpr int kHeightSteps = 10; // 1 to 10 mm

// One entry per slider place; CreateSlider is given the matching count (11 here, 10 for the
// others).
constexpr int kSpeeds[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
constexpr int kWheelLines[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kDoubleClickTimes[] = {200, 270, 340, 410, 480, 550, 620, 690, 760, 830};
constexpr int kHeights[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Top of each row's label; its slider or check lies just below.
constexpr int kSpeedTop = 6;
constexpr int kWheelTop = 50;
constexpr int kPageScrollTop = 94;
constexpr int kDoubleClickTop = 116;
constexpr int kPrecisionTop = 160;
constexpr int kHeightTop = 184;

int PageHeight() {
    // With the height row: 184 + 20 + 18 + 14 = 236 pixels; without it: 160 + 20 + 8 = 188.
    return gVar.ms.ShowLODBar ? kHeightTop + kLabelHeight + kSliderHeight + 14 : kPrecisionTop + kLabelHeight + 8;
}

std::wstring Number(int value) {
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    return text;
}

} // namespace

std::unique_ptr<CMainPage> CreateSysPage(IPageHost& host) {
    return MakePage<CSysDlg>(host);
}

CSysDlg::CSysDlg(IPageHost& host) : CMouseTabPage(host, PageHeight()) {}

void CSysDlg::DestroyControls() {
    // DestroyControls is called before every build, so LoadSkin can call CreateControls again.
    for (CPngSliderBar* bar : {&m_barSpeed, &m_barWheel, &m_barDoubleClick, &m_barHeight})
        bar->DestroyWindow();
    m_chkPageScroll.DestroyWindow();
    m_chkPrecision.DestroyWindow();
}

bool CSysDlg::CreateSlider(CPngSliderBar& bar, UINT id, int top, int count, const int* values) {
    SkinImagePtr track = LoadSkinImage(L"slider2.png");
    SliderLayout layout;
    // The track lies just below the row's label, starting at `top` + 20.
    layout.rect = RECT{kLeft, top + kLabelHeight, kLeft + kSliderWidth, top + kLabelHeight + kSliderHeight};
    layout.id = id;
    layout.minimum = 0;
    // Places run from 0 to count − 1; for example, the 11 speeds give 0 to 10.
    layout.maximum = count - 1;
    layout.backdrop = Card();
    // Only the height slider is made live.
    layout.live = id == kHeightId;
    return MakeEvenSlider(m_hWnd, bar, track.get(), layout, false, values);
}

void CSysDlg::CreateControls() {
    DestroyControls();
    CreateSlider(m_barSpeed, kSpeedId, kSpeedTop, 11, kSpeeds);
    CreateSlider(m_barWheel, kWheelId, kWheelTop, 10, kWheelLines);
    CreateSlider(m_barDoubleClick, kDoubleClickId, kDoubleClickTop, 10, kDoubleClickTimes);
    // Without ShowLODBar, m_barHeight has no window, and every use of it checks IsWindow.
    if (gVar.ms.ShowLODBar) CreateSlider(m_barHeight, kHeightId, kHeightTop, kHeightSteps, kHeights);
    const POINT scrollAt{kLeft, kPageScrollTop + 5};
    LoadButtonFromSkin(m_hWnd, Card(), &scrollAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkPageScroll,
                       true, false, nullptr, scrollAt.x, scrollAt.y, kPageScrollId);
    const POINT precisionAt{kLeft, kPrecisionTop + 5};
    LoadButtonFromSkin(m_hWnd, Card(), &precisionAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkPrecision,
                       true, false, nullptr, precisionAt.x, precisionAt.y, kPrecisionId);
    LoadFromProfile();
}

void CSysDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls();
}

void CSysDlg::LoadFromProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return;
    const MouseMode& mode = profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)];
    const int wheel = static_cast<int>(mode.wheelLines);
    if (m_chkPrecision.IsWindow()) m_chkPrecision.SetChecked(mode.pointerPrecision != 0);
    // A stored wheel value of −1 means one screen per step. In that case the wheel slider is left
    // at its previous place.
    if (m_chkPageScroll.IsWindow()) m_chkPageScroll.SetChecked(wheel == -1);
    if (m_barSpeed.IsWindow()) m_barSpeed.m_thumb.SetPos(static_cast<int>(mode.pointerSpeed), false);
    if (m_barWheel.IsWindow() && wheel != -1) m_barWheel.m_thumb.SetPos(wheel, false);
    if (m_barDoubleClick.IsWindow()) m_barDoubleClick.m_thumb.SetPos(static_cast<int>(mode.doubleClickTime), false);
    if (m_barHeight.IsWindow()) m_barHeight.m_thumb.SetPos(mode.sensorHeight, false);
    // Taken from the profile even when no height slider exists, so ValueText stays in step.
    m_nHeightShown = mode.sensorHeight;
    Invalidate();
}

void CSysDlg::StoreToProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return;
    MouseMode& mode = profile->msModes[std::clamp(profile->msCurMode, 0, kMouseModeCount - 1)];
    if (m_chkPrecision.IsWindow()) mode.pointerPrecision = m_chkPrecision.GetChecked() ? 1 : 0;
    if (m_barSpeed.IsWindow()) mode.pointerSpeed = static_cast<uint32_t>(m_barSpeed.m_thumb.GetValue());
    if (m_barDoubleClick.IsWindow()) mode.doubleClickTime = static_cast<uint32_t>(m_barDoubleClick.m_thumb.GetValue());
    // A ticked page-scroll check overrides the wheel slider and stores −1.
    if (m_chkPageScroll.IsWindow() && m_chkPageScroll.GetChecked())
        mode.wheelLines = static_cast<uint32_t>(-1);
    else if (m_barWheel.IsWindow())
        mode.wheelLines = static_cast<uint32_t>(m_barWheel.m_thumb.GetValue());
    // Narrowed to a byte, which holds every height value from 0 to 9.
    if (m_barHeight.IsWindow()) mode.sensorHeight = static_cast<uint8_t>(m_barHeight.m_thumb.GetValue());
}

void CSysDlg::Store(DWORD flags) {
    // Without a profile, nothing is stored and no apply is requested.
    if (!m_host.CurrentProfile()) return;
    StoreToProfile();
    m_host.RequestApply(kMouseDevice, flags);
}

std::wstring CSysDlg::ValueText(UINT slider) const {
    switch (slider) {
    case kSpeedId:
        return m_barSpeed.IsWindow() ? Number(m_barSpeed.m_thumb.GetValue()) : L"";
    case kWheelId:
        return m_barWheel.IsWindow() ? Number(m_barWheel.m_thumb.GetValue()) : L"";
    case kDoubleClickId:
        return m_barDoubleClick.IsWindow() ? Number(m_barDoubleClick.m_thumb.GetValue()) : L"";
    case kHeightId:
        // Adds one to the shown value, so height value 0 reads "1 mm".
        return Number(m_nHeightShown + 1) + L" mm";
    default:
        return L"";
    }
}

LRESULT CSysDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both messages carry the slider id in lParam and, for the height slider, the shown value in
    // wParam.
    if (msg == kMsgSliderSet || msg == kMsgSliderChanging) {
        const UINT id = static_cast<UINT>(lParam);
        if (id == kHeightId) m_nHeightShown = static_cast<int>(wParam);
        // Only the final set stores anything. The height goes to the mouse (kApplyGeneral); the
        // other sliders go to Windows (kApplySystem).
        if (msg == kMsgSliderSet && (id == kSpeedId || id == kWheelId || id == kDoubleClickId || id == kHeightId))
            Store(id == kHeightId ? kApplyGeneral : kApplySystem);
        Invalidate();
        return 0;
    }
    return CMouseTabPage::WindowProc(msg, wParam, lParam);
}

BOOL CSysDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // These checks are toggled here by hand before the store, so the stored state is the new one.
    if (HIWORD(wParam) == BN_CLICKED && (id == kPageScrollId || id == kPrecisionId)) {
        CPngBtn& check = id == kPageScrollId ? m_chkPageScroll : m_chkPrecision;
        check.SetChecked(!check.GetChecked());
        Store(kApplySystem);
        Invalidate();
        return TRUE;
    }
    return CMouseTabPage::OnCommand(wParam, lParam);
}

void CSysDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    struct Row {
        int top;
        int text;
        UINT slider;
    } rows[] = {{kSpeedTop, 1, kSpeedId}, {kWheelTop, 2, kWheelId}, {kDoubleClickTop, 3, kDoubleClickId}};
    for (const Row& row : rows) {
        DrawLabel(screen, UiText.tc_sys_str(row.text), RECT{kLeft, row.top, client.right - 4, row.top + kLabelHeight});
        DrawLabel(screen, ValueText(row.slider),
                  RECT{kValueLeft, row.top + kLabelHeight, client.right - 2, row.top + kLabelHeight + kSliderHeight});
    }
    DrawLabel(screen, UiText.tc_sys_str(4),
              RECT{kLeft + 16, kPageScrollTop, client.right - 4, kPageScrollTop + kLabelHeight});
    DrawLabel(screen, UiText.tc_sys_str(5),
              RECT{kLeft + 16, kPrecisionTop, client.right - 4, kPrecisionTop + kLabelHeight});
    // The height row is painted only when its slider exists.
    if (m_barHeight.IsWindow()) {
        DrawLabel(screen, UiText.tc_adv_str(5), RECT{kLeft, kHeightTop, client.right - 4, kHeightTop + kLabelHeight});
        DrawLabel(
            screen, ValueText(kHeightId),
            RECT{kValueLeft, kHeightTop + kLabelHeight, client.right - 2, kHeightTop + kLabelHeight + kSliderHeight});
    }
}
