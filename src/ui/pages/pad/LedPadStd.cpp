#include "ui/pages/pad/LedPadStd.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/host/MainWindowLayout.h"
#include "ui/pages/pad/PadMarkDlg.h"

namespace {

constexpr POINT kEffectAt{18, 14};
constexpr RECT kLevelLabel{18, 46, 193, 64};
constexpr RECT kLevelTrack{18, 66, 193, 84};
constexpr RECT kSpeedLabel{18, 92, 193, 110};
constexpr RECT kSpeedTrack{18, 112, 193, 130};
constexpr POINT kClockwiseAt{18, 140}, kAnticlockwiseAt{50, 140}, kCheckAt{206, 145};
constexpr RECT kDirectionLabel{84, 140, 200, 162};
constexpr int kColourTop = 176, kColourSize = 20, kColourPitch = 26;
constexpr int kOffEffect = 10;
constexpr DWORD kLightingFlags = 2;
constexpr int kSpeedValues[4] = {32, 80, 112, 256}; // the speed words of the four slider places
constexpr uint32_t kCheckOn = 6, kCheckOff = 5;
// Each effect's preview kind (the last, off, lights nothing).
constexpr int kPreviewKinds[11] = {1, 3, 2, 5, 10, 7, 11, 8, 12, 9, 0};

} // namespace

std::unique_ptr<CMainPage> CreatePadLightingPage(IPageHost& host) {
    return MakePage<CLedPadDlg_Std>(host);
}

CLedPadDlg_Std::CLedPadDlg_Std(IPageHost& host) : CMainPage(host) {
    m_dragVariant = DragVariant::KeyboardPage;
}

bool CLedPadDlg_Std::CreatePage() {
    return Create(m_host.Window());
}

PadPreviewBlock CLedPadDlg_Std::BuildPreview(int effect, int speedValue, int level, bool clockwise,
                                             const std::vector<COLORREF>& colours) {
    PadPreviewBlock block;
    block.kind = effect >= 0 && effect <= kOffEffect ? kPreviewKinds[effect] : 0;
    block.speed = speedValue == 32 ? 1 : speedValue == 80 ? 2 : 3;
    block.level = level == 1 ? 2 : level == 2 ? 5 : level == 3 ? 8 : 10;
    block.direction = clockwise ? 3 : 4;
    block.colours = colours;
    if (block.colours.empty()) block.kind = 0;
    return block;
}

BOOL CLedPadDlg_Std::OnInitDialog() {
    const RECT& panel = m_host.Layout().leftPanel;
    SetWindowPos(m_hWnd, nullptr, panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (const SkinImage* tinted = m_host.TintedPanel()) m_imgBackground = tinted->Clone();
    CreateControls();
    return TRUE;
}

void CLedPadDlg_Std::CreateControls() {
    const SkinImage* card = m_imgBackground.get();
    LoadButtonFromSkinPart(m_hWnd, card, &kEffectAt, L"combo2_nr.png", L"combo2_ov.png", L"combo2_nr.png",
                           m_cmbEffect, false, false, nullptr, kEffectAt.x, kEffectAt.y, nullptr, false, nullptr,
                           kIdEffect);
    LoadButtonFromSkin(m_hWnd, card, &kCheckAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkFlag, true,
                       false, nullptr, kCheckAt.x, kCheckAt.y, kIdCheck);
    LoadButtonFromSkin(m_hWnd, card, &kClockwiseAt, L"cow_nr.png", L"cow_dn.png", L"cow_dn.png", m_btnClockwise, true,
                       false, nullptr, kClockwiseAt.x, kClockwiseAt.y, kIdClockwise);
    LoadButtonFromSkin(m_hWnd, card, &kAnticlockwiseAt, L"acow_nr.png", L"acow_dn.png", L"acow_dn.png",
                       m_btnAnticlockwise, true, false, nullptr, kAnticlockwiseAt.x, kAnticlockwiseAt.y,
                       kIdAnticlockwise);
    SkinImagePtr track = LoadSkinImage(L"slider2.png");
    for (auto [slider, rect, id] :
         {std::tuple{&m_sldLevel, kLevelTrack, kIdLevel}, std::tuple{&m_sldSpeed, kSpeedTrack, kIdSpeed}}) {
        SliderLayout layout;
        layout.rect = rect;
        layout.id = id;
        layout.minimum = 1;
        layout.maximum = 4;
        layout.backdrop = card;
        if (!LoadBarSlider(m_hWnd, *slider, track.get(), layout)) continue;
        slider->m_thumb.MakeEvenScale(slider->Length(), slider->m_thumb.ThumbSize(), 4);
    }
    if (m_sldSpeed.IsWindow()) m_sldSpeed.m_thumb.SetValueTable(4, kSpeedValues);
    for (int i = 0; i < kColourButtons; ++i) {
        m_btnColour[i].m_nIndex = i;
        const int left = 18 + i * kColourPitch;
        m_btnColour[i].Create(m_hWnd, RECT{left, kColourTop, left + kColourSize, kColourTop + kColourSize});
    }
    FillList();
}

void CLedPadDlg_Std::FillList() {
    if (!m_cmbEffect.IsWindow()) return;
    m_cmbEffect.Items().RemoveAll();
    for (int i = 0; i <= kOffEffect; ++i)
        if (!((gVar.pad.LedMask >> i) & 1)) m_cmbEffect.AddItem(i, UiText.tc_pad_led(i + 1).c_str());
}

void CLedPadDlg_Std::LoadTexts() {
    FillList();
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    Invalidate();
}

void CLedPadDlg_Std::LoadSkin(const SkinImage*) {
    if (const SkinImage* tinted = m_host.TintedPanel()) m_imgBackground = tinted->Clone();
    for (CWnd* control : std::initializer_list<CWnd*>{&m_cmbEffect, &m_chkFlag, &m_btnClockwise, &m_btnAnticlockwise,
                                                      &m_sldLevel, &m_sldSpeed})
        if (control->IsWindow()) control->DestroyWindow();
    for (CColorBtnDlg& button : m_btnColour)
        if (button.IsWindow()) button.DestroyWindow();
    CreateControls();
    LoadFromProfile();
}

PadEffect* CLedPadDlg_Std::CurrentEntry() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || m_nEffect < 0 || m_nEffect > kOffEffect) return nullptr;
    return &profile->padEffects[m_nEffect];
}

void CLedPadDlg_Std::LoadFromProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || profile->padCurEffect < 0 || profile->padCurEffect > kOffEffect) return;
    m_nEffect = profile->padCurEffect;
    m_cmbEffect.SelectId(m_nEffect);
    m_bLoaded = true;
    ShowEntry();
}

void CLedPadDlg_Std::ShowEntry() {
    const PadEffect* entry = CurrentEntry();
    if (!entry) return;
    const bool lit = m_nEffect != kOffEffect;
    for (CWnd* control : std::initializer_list<CWnd*>{&m_chkFlag, &m_btnClockwise, &m_btnAnticlockwise, &m_sldLevel,
                                                      &m_sldSpeed})
        if (control->IsWindow()) control->ShowWindow(lit ? SW_SHOW : SW_HIDE);
    for (CColorBtnDlg& button : m_btnColour)
        if (button.IsWindow()) button.ShowWindow(lit ? SW_SHOW : SW_HIDE);
    if (m_sldLevel.IsWindow()) m_sldLevel.m_thumb.SetPos(std::clamp(static_cast<int>(entry->level & 0xF), 1, 4), false);
    if (m_sldSpeed.IsWindow()) {
        const int speed = static_cast<int>(entry->speed);
        m_sldSpeed.m_thumb.SetPos(speed == 32 || speed == 80 || speed == 112 ? speed : 256, false);
    }
    m_chkFlag.SetChecked(entry->style == kCheckOn);
    m_btnClockwise.SetChecked(entry->reserved0 != kAnticlockwise);
    m_btnAnticlockwise.SetChecked(entry->reserved0 == kAnticlockwise);
    std::copy(std::begin(entry->colours), std::end(entry->colours), m_colours);
    m_nColourMask = entry->colourMask & 0x7F;
    ShowColours();
    SendPreview();
    Invalidate();
}

void CLedPadDlg_Std::ShowColours() {
    for (int i = 0; i < kColourButtons; ++i) {
        if (!m_btnColour[i].IsWindow()) continue;
        m_btnColour[i].SetColor(m_colours[i]);
        m_btnColour[i].SetOn(ColourOn(i));
    }
}

void CLedPadDlg_Std::SaveToProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    PadEffect* entry = CurrentEntry();
    if (!profile || !entry) return;
    profile->padCurEffect = m_nEffect;
    if (m_sldLevel.IsWindow()) entry->level = static_cast<uint32_t>(m_sldLevel.m_thumb.GetValue());
    if (m_sldSpeed.IsWindow()) entry->speed = static_cast<uint32_t>(m_sldSpeed.m_thumb.GetValue());
    entry->style = m_chkFlag.GetChecked() ? kCheckOn : kCheckOff;
    entry->reserved0 = m_btnAnticlockwise.GetChecked() ? kAnticlockwise : kClockwise;
    std::copy(std::begin(m_colours), std::end(m_colours), entry->colours);
    entry->colourMask = m_nColourMask;
}

void CLedPadDlg_Std::SendPreview() {
    auto* picture = dynamic_cast<CPadMarkDlg*>(m_host.PageAt(kSlotPadPicture));
    if (!picture || !m_bLoaded || !((gVar.pad.ShowEffect >> std::max(0, m_nEffect)) & 1)) return;
    std::vector<COLORREF> colours;
    for (int i = 0; i < kColourButtons; ++i)
        if (ColourOn(i)) colours.push_back(m_colours[i]);
    const int speed = m_sldSpeed.IsWindow() ? m_sldSpeed.m_thumb.GetValue() : 80;
    const int level = m_sldLevel.IsWindow() ? m_sldLevel.m_thumb.GetValue() : 4;
    picture->SetPreviewEffect(BuildPreview(m_nEffect, speed, level, m_btnClockwise.GetChecked(), colours));
}

void CLedPadDlg_Std::Changed() {
    SaveToProfile();
    SendPreview();
    Invalidate();
    if (m_host.CurrentProfile()) m_host.RequestApply(kPadDevice, kLightingFlags);
}

LRESULT CLedPadDlg_Std::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
        if (lParam == kIdLevel || lParam == kIdSpeed) {
            Changed();
            return 0;
        }
        break;
    case kMsgColourToggle: {
        const int i = static_cast<int>(lParam);
        if (i < 0 || i >= kColourButtons) return 0;
        const bool on = wParam != 0;
        // One colour stays on.
        if (!on && (m_nColourMask & ~(1u << i)) == 0) return 0;
        m_nColourMask = on ? (m_nColourMask | (1u << i)) : (m_nColourMask & ~(1u << i));
        ShowColours();
        Changed();
        return 0;
    }
    case kMsgColourChosen: {
        const int i = static_cast<int>(lParam);
        if (i < 0 || i >= kColourButtons) return 0;
        m_colours[i] = static_cast<COLORREF>(wParam) & 0xFFFFFF;
        m_nColourMask |= 1u << i;
        ShowColours();
        Changed();
        return 0;
    }
    case WM_SHOWWINDOW:
        if (CMainPage* picture = m_host.PageAt(kSlotPadPicture)) picture->OnHostVisibility();
        break;
    default:
        break;
    }
    return CMainPage::WindowProc(msg, wParam, lParam);
}

BOOL CLedPadDlg_Std::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CMainPage::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEffect: {
        const int effect = m_cmbEffect.m_nValue;
        if (effect < 0 || effect > kOffEffect) return TRUE;
        m_nEffect = effect;
        ShowEntry();
        Changed();
        return TRUE;
    }
    case kIdCheck:
        m_chkFlag.SetChecked(!m_chkFlag.GetChecked());
        Changed();
        return TRUE;
    case kIdClockwise:
    case kIdAnticlockwise:
        m_btnClockwise.SetChecked(LOWORD(wParam) == kIdClockwise);
        m_btnAnticlockwise.SetChecked(LOWORD(wParam) != kIdClockwise);
        Changed();
        return TRUE;
    default:
        return CMainPage::OnCommand(wParam, lParam);
    }
}

void CLedPadDlg_Std::PaintScreen(HDC screen, const RECT& client) {
    CMainPage::PaintScreen(screen, client);
    if (m_nEffect == kOffEffect) return;
    DrawLabel(screen, UiText.tc_brightness, kLevelLabel);
    if (m_sldLevel.IsWindow()) DrawLabel(screen, std::to_wstring(m_sldLevel.m_thumb.GetPosition()), kLevelLabel, DT_RIGHT);
    DrawLabel(screen, UiText.tc_speed, kSpeedLabel);
    if (m_sldSpeed.IsWindow()) DrawLabel(screen, std::to_wstring(m_sldSpeed.m_thumb.GetPosition()), kSpeedLabel, DT_RIGHT);
    DrawLabel(screen, UiText.tc_direct, kDirectionLabel);
}
