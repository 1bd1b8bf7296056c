#include "ui/pages/mouse/LedMsCedarStd.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/framework/GdiHolders.h"
#include "ui/pages/mouse/KeyMarkDlg.h"

namespace {

constexpr int kPageHeight = 200;
constexpr POINT kEffectAt{18, 10};
// The shown controls follow each other down the page in this order, each row `kRowHeight` high (a slider
// row holds its label and its track).
constexpr int kFirstRowTop = 40;
constexpr int kSliderRowHeight = 44, kButtonRowHeight = 32;
constexpr int kLeft = 18, kRight = 193;
constexpr int kLabelHeight = 18, kTrackGap = 20, kTrackHeight = 18;
constexpr int kDirectionGap = 32;   // the down button's left edge after the up button's
constexpr int kDirectionLabelLeft = 84;
constexpr int kCheckLeft = 206, kCheckDown = 5; // the check box sits centred on the direction row
constexpr int kSwatchSize = 20, kSwatchPitch = 26;
constexpr int kMaxEffect = 13;     // the last effect entry a profile holds
constexpr uint32_t kKindUp = 3, kKindDown = 4;
constexpr DWORD kLightingFlags = 2;
constexpr int kBrightnessLabels[5] = {0, 0x25, 0x50, 0x75, 0x100}; // printed with "%x"
constexpr int kBreathSteps[3] = {5, 10, 18};
constexpr int kLevels[4] = {2, 5, 8, 10};
// Ten frames a second keep the preview within its processor budget; each frame moves twice as far as the
// speed's step.
constexpr int kFrameMs = 100;
constexpr int kStepsPerFrame = 2;
// An effect without colours of its own previews the spectrum.
const std::vector<COLORREF> kSpectrum = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};

bool Bit(int value, int bit) {
    return (value >> bit) & 1;
}

// The preview kind of an effect code: 1 static, 2 breathing, 3 colour cycle, 4 colour switch, 6 wave,
// 8 moving run, 9 run turning round; 0 (off) shows the picture unlit.
int PreviewKindOf(int code) {
    static constexpr int kKinds[12] = {0, 6, 1, 3, 4, 6, 8, 9, 6, 3, 2, 8};
    return code >= 0 && code < 12 ? kKinds[code] : 1;
}

} // namespace

std::unique_ptr<CMainPage> CreateMouseLightingPage(IPageHost& host) {
    // Only the family with second byte 0 has its page here; the others' tab stays empty.
    if (((gVar.MsFw >> 8) & 0xFF) != 0) return nullptr;
    auto page = std::make_unique<CLedMsDlg_CedarStd>(host);
    if (!page->CreatePage()) return nullptr;
    return page;
}

CLedMsDlg_CedarStd::CLedMsDlg_CedarStd(IPageHost& host) : CMouseTabPage(host, kPageHeight) {}

std::wstring CLedMsDlg_CedarStd::EffectName(int effect, int effectCount) {
    if (effect == effectCount - 1) return UiText.tc_ms_led(10);
    if ((gVar.MsFw & 0x0F) == 3) {
        static constexpr int kFamily3[12] = {1, 2, 3, 4, 5, 6, 7, -8, 9, -213, 11, 10};
        if (effect < 0 || effect >= 12) return {};
        const int n = kFamily3[effect];
        if (n == -8) return UiText.tc_ms3_led(8);
        if (n == -213) return UiText.tc_ms2_led(13);
        return UiText.tc_ms_led(n);
    }
    if (effect >= 0 && effect <= 8) return UiText.tc_ms_led(effect + 1);
    if (effect == 9) return UiText.tc_ms_led(12);
    return {};
}

std::wstring CLedMsDlg_CedarStd::BrightnessText(int value) {
    wchar_t text[16];
    swprintf(text, 16, L"%x %%", value >= 0 && value <= 4 ? kBrightnessLabels[value] : 0);
    return text;
}

MousePreviewBlock CLedMsDlg_CedarStd::BuildPreview(int effectCode, int speed, int brightness, bool up,
                                                   const std::vector<COLORREF>& colours) {
    MousePreviewBlock block;
    block.kind = PreviewKindOf(effectCode);
    if (block.kind == 0) return block;
    block.colours = colours.empty() ? kSpectrum : colours;
    block.steps = kStepsPerFrame * kBreathSteps[std::clamp(speed, 1, 3) - 1];
    block.level = brightness >= 1 && brightness <= 4 ? kLevels[brightness - 1] : 9;
    block.direction = up ? 3 : 4;
    block.turnRound = block.kind == 9;
    block.interval = block.kind == 1 ? 0 : kFrameMs;
    return block;
}

void CLedMsDlg_CedarStd::CreateControls() {
    const SkinImage* card = Card();
    LoadButtonFromSkinPart(m_hWnd, card, &kEffectAt, L"combo2_nr.png", L"combo2_ov.png", L"combo2_nr.png",
                           m_cmbEffect, false, false, nullptr, kEffectAt.x, kEffectAt.y, nullptr, false, nullptr,
                           kIdEffect);
    // Every control is made at its place in the full flow; ShowEffectControls moves the shown ones up.
    const int speedTop = kFirstRowTop, brightnessTop = speedTop + kSliderRowHeight;
    const int buttonsTop = brightnessTop + kSliderRowHeight;
    const POINT checkAt{kCheckLeft, buttonsTop + kCheckDown}, upAt{kLeft, buttonsTop},
        downAt{kLeft + kDirectionGap, buttonsTop};
    LoadButtonFromSkin(m_hWnd, card, &checkAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkFlag, true,
                       false, nullptr, checkAt.x, checkAt.y, kIdCheck);
    LoadButtonFromSkin(m_hWnd, card, &upAt, L"up_nr.png", L"up_dn.png", L"up_dn.png", m_btnUp, true, false, nullptr,
                       upAt.x, upAt.y, kIdUp);
    LoadButtonFromSkin(m_hWnd, card, &downAt, L"down_nr.png", L"down_dn.png", L"down_dn.png", m_btnDown, true, false,
                       nullptr, downAt.x, downAt.y, kIdDown);
    SkinImagePtr track = LoadSkinImage(L"slider2.png");
    for (auto [slider, top, id, highest] : {std::tuple{&m_sldSpeed, speedTop, kIdSpeed, 3},
                                           std::tuple{&m_sldBrightness, brightnessTop, kIdBrightness, 4}}) {
        SliderLayout layout;
        layout.rect = RECT{kLeft, top + kTrackGap, kRight, top + kTrackGap + kTrackHeight};
        layout.id = id;
        layout.minimum = 1;
        layout.maximum = highest;
        layout.backdrop = card;
        if (!LoadBarSlider(m_hWnd, *slider, track.get(), layout)) continue;
        slider->m_thumb.MakeEvenScale(slider->Length(), slider->m_thumb.ThumbSize(), highest);
    }
    for (int i = 0; i < kColourButtons; ++i) {
        m_btnColour[i].m_nIndex = i;
        const int left = kLeft + i * kSwatchPitch;
        m_btnColour[i].Create(m_hWnd, RECT{left, 0, left + kSwatchSize, kSwatchSize});
    }
    FillEffectList();
    LoadFromProfile();
}

void CLedMsDlg_CedarStd::FillEffectList() {
    if (!m_cmbEffect.IsWindow()) return;
    m_cmbEffect.Items().RemoveAll();
    const int count = std::min(MouseEffectCount(), kMaxEffect + 1);
    for (int i = 0; i < count; ++i) {
        if (Bit(gVar.ms.LedMask, i)) continue;
        if (i == 10 && (gVar.MsFw & 0x0F) == 3 && !gVar.ms.ShowOneStream) continue;
        m_cmbEffect.AddItem(i, EffectName(i, count).c_str());
    }
}

void CLedMsDlg_CedarStd::LoadTexts() {
    FillEffectList();
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    Invalidate();
}

void CLedMsDlg_CedarStd::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    for (CWnd* control : std::initializer_list<CWnd*>{&m_cmbEffect, &m_chkFlag, &m_btnUp, &m_btnDown, &m_sldSpeed,
                                                      &m_sldBrightness})
        if (control->IsWindow()) control->DestroyWindow();
    for (CColorBtnDlg& button : m_btnColour)
        if (button.IsWindow()) button.DestroyWindow();
    CreateControls();
}

MouseMode* CLedMsDlg_CedarStd::CurrentMode() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || profile->msCurMode < 0 || profile->msCurMode >= kMouseModeCount) return nullptr;
    return &profile->msModes[profile->msCurMode];
}

void CLedMsDlg_CedarStd::ShowEffectControls(int effect) {
    const MouseEffectOpt& opt = gVar.ms.LedOpt[effect];
    auto show = [](CWnd& control, bool visible) {
        if (control.IsWindow()) control.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    show(m_sldSpeed, opt.level1Shown);
    show(m_sldBrightness, opt.level2Shown);
    show(m_btnUp, opt.kindShown);
    show(m_btnDown, opt.kindShown);
    show(m_chkFlag, opt.flagShown);
    // The shown rows follow each other from the top, so a hidden control leaves no gap.
    int top = kFirstRowTop;
    auto moveTo = [this](CWnd& control, int x, int y) {
        if (!control.IsWindow()) return;
        const RECT now = control.GetRectInParent();
        if (now.left == x && now.top == y) return;
        const RECT to{x, y, x + now.right - now.left, y + now.bottom - now.top};
        control.MoveWindow(to);
        if (auto* button = dynamic_cast<CPngBtn*>(&control)) button->SetBackdrop(Card(), to.left, to.top, to.right, to.bottom);
    };
    m_rcSpeedLabel = m_rcBrightnessLabel = m_rcDirectionLabel = RECT{};
    if (opt.level1Shown) {
        m_rcSpeedLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        moveTo(m_sldSpeed, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    if (opt.level2Shown) {
        m_rcBrightnessLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        moveTo(m_sldBrightness, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    if (opt.kindShown || opt.flagShown) {
        moveTo(m_btnUp, kLeft, top);
        moveTo(m_btnDown, kLeft + kDirectionGap, top);
        moveTo(m_chkFlag, kCheckLeft, top + kCheckDown);
        if (opt.kindShown) m_rcDirectionLabel = RECT{kDirectionLabelLeft, top, kCheckLeft - 6, top + 22};
        top += kButtonRowHeight;
    }
    const int colours = std::clamp(opt.colourNum, 0, kColourButtons);
    for (int i = 0; i < kColourButtons; ++i) {
        if (!m_btnColour[i].IsWindow()) continue;
        moveTo(m_btnColour[i], kLeft + i * kSwatchPitch, top + 4);
        show(m_btnColour[i], i < colours);
    }
    Invalidate();
}

void CLedMsDlg_CedarStd::ShowColours() {
    for (int i = 0; i < kColourButtons; ++i) {
        if (!m_btnColour[i].IsWindow()) continue;
        m_btnColour[i].SetColor(m_colours[i]);
        m_btnColour[i].SetOn(ColourOn(i));
    }
}

void CLedMsDlg_CedarStd::LoadFromProfile() {
    MouseMode* mode = CurrentMode();
    if (!mode) return;
    const int effect = mode->curEffect;
    if (effect < 0 || effect >= std::min(MouseEffectCount(), kMaxEffect + 1)) return;
    const MsEffect& entry = mode->effects[effect];
    m_nEffect = effect;
    m_cmbEffect.SelectId(effect);
    ShowEffectControls(effect);
    if (m_sldSpeed.IsWindow()) m_sldSpeed.m_thumb.SetPos(static_cast<int>(entry.level1), false);
    if (m_sldBrightness.IsWindow()) m_sldBrightness.m_thumb.SetPos(static_cast<int>(entry.level2), false);
    SetDirection(entry.kind == kKindUp);
    m_chkFlag.SetChecked(entry.flag != 0);
    std::copy(std::begin(entry.colours), std::end(entry.colours), m_colours);
    m_nColourMask = entry.colourMask & 0xFF;
    ShowColours();
    m_bLoaded = true;
    SendPreview();
    Invalidate();
}

void CLedMsDlg_CedarStd::SaveToProfile() {
    MouseMode* mode = CurrentMode();
    if (!mode || m_nEffect < 0 || m_nEffect > kMaxEffect) return;
    mode->curEffect = m_nEffect;
    MsEffect& entry = mode->effects[m_nEffect];
    if (m_sldSpeed.IsWindow()) entry.level1 = static_cast<uint32_t>(m_sldSpeed.m_thumb.GetValue());
    if (m_sldBrightness.IsWindow()) entry.level2 = static_cast<uint32_t>(m_sldBrightness.m_thumb.GetValue());
    entry.flag = m_chkFlag.GetChecked() ? 1 : 0;
    entry.kind = m_btnUp.GetChecked() ? kKindUp : kKindDown;
    std::copy(std::begin(m_colours), std::end(m_colours), entry.colours);
    entry.colourMask = m_nColourMask;
}

void CLedMsDlg_CedarStd::SetDirection(bool up) {
    m_btnUp.SetChecked(up);
    m_btnDown.SetChecked(!up);
}

int CLedMsDlg_CedarStd::ShownColourCount() const {
    return m_nEffect < 0 ? 0 : std::clamp(gVar.ms.LedOpt[m_nEffect].colourNum, 0, kColourButtons);
}

void CLedMsDlg_CedarStd::SendPreview() {
    if (!gVar.ms.ShowEffect || !m_bLoaded || m_nEffect < 0) return;
    auto* picture = dynamic_cast<CKeyMarkDlg*>(m_host.PageAt(kSlotMousePicture));
    if (!picture) return;
    std::vector<COLORREF> colours;
    for (int i = 0; i < ShownColourCount(); ++i)
        if (Bit(static_cast<int>(m_nColourMask), i)) colours.push_back(m_colours[i]);
    const int speed = m_sldSpeed.IsWindow() ? m_sldSpeed.m_thumb.GetValue() : 2;
    const int brightness = m_sldBrightness.IsWindow() ? m_sldBrightness.m_thumb.GetValue() : 4;
    picture->SetPreview(
        BuildPreview(gVar.ms.LedOpt[m_nEffect].code, speed, brightness, m_btnUp.GetChecked(), colours));
}

void CLedMsDlg_CedarStd::Changed() {
    SaveToProfile();
    SendPreview();
    Invalidate();
    if (m_host.CurrentProfile()) m_host.RequestApply(kMouseDevice, kLightingFlags);
}

void CLedMsDlg_CedarStd::OnColourSwitch(int button, bool on) {
    if (button < 0 || button >= kColourButtons) return;
    if (!on) {
        // At least two colours stay on (three while the breathing effect, index 2, is current).
        int onCount = 0;
        for (int i = 0; i < kColourButtons; ++i)
            onCount += Bit(static_cast<int>(m_nColourMask), i);
        const int keep = m_nEffect == 2 ? 3 : 2;
        if (onCount - (ColourOn(button) ? 1 : 0) < keep) return;
        m_nColourMask &= ~(1u << button);
    } else {
        m_nColourMask |= 1u << button;
    }
    ShowColours();
    Changed();
}

void CLedMsDlg_CedarStd::OnColourChosen(int button, COLORREF colour) {
    if (button < 0 || button >= kColourButtons) return;
    m_colours[button] = colour & 0xFFFFFF;
    m_nColourMask |= 1u << button;
    ShowColours();
    Changed();
}

LRESULT CLedMsDlg_CedarStd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
        if (lParam == kIdSpeed || lParam == kIdBrightness) {
            Changed();
            return 0;
        }
        break;
    case kMsgColourToggle:
        OnColourSwitch(static_cast<int>(lParam), wParam != 0);
        return 0;
    case kMsgColourChosen:
        OnColourChosen(static_cast<int>(lParam), static_cast<COLORREF>(wParam));
        return 0;
    case WM_SHOWWINDOW:
        // The preview runs only while this page is open: the picture checks again.
        if (CMainPage* picture = m_host.PageAt(kSlotMousePicture)) picture->OnHostVisibility();
        break;
    default:
        break;
    }
    return CMouseTabPage::WindowProc(msg, wParam, lParam);
}

BOOL CLedMsDlg_CedarStd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CMouseTabPage::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEffect: {
        const int effect = m_cmbEffect.m_nValue;
        if (effect < 0 || effect > kMaxEffect) return TRUE;
        m_nEffect = effect;
        ShowEffectControls(effect);
        // The newly chosen effect shows the settings the profile keeps for it.
        if (MouseMode* mode = CurrentMode()) {
            const MsEffect& entry = mode->effects[effect];
            if (m_sldSpeed.IsWindow()) m_sldSpeed.m_thumb.SetPos(static_cast<int>(entry.level1), false);
            if (m_sldBrightness.IsWindow()) m_sldBrightness.m_thumb.SetPos(static_cast<int>(entry.level2), false);
            SetDirection(entry.kind == kKindUp);
            m_chkFlag.SetChecked(entry.flag != 0);
            std::copy(std::begin(entry.colours), std::end(entry.colours), m_colours);
            m_nColourMask = entry.colourMask & 0xFF;
            ShowColours();
        }
        Changed();
        return TRUE;
    }
    case kIdCheck:
        m_chkFlag.SetChecked(!m_chkFlag.GetChecked());
        Changed();
        return TRUE;
    case kIdUp:
    case kIdDown:
        SetDirection(LOWORD(wParam) == kIdUp);
        Changed();
        return TRUE;
    default:
        return CMouseTabPage::OnCommand(wParam, lParam);
    }
}

void CLedMsDlg_CedarStd::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    if (m_sldSpeed.IsWindow() && !IsRectEmpty(&m_rcSpeedLabel)) {
        DrawLabel(screen, UiText.tc_speed, m_rcSpeedLabel);
        DrawLabel(screen, std::to_wstring(m_sldSpeed.m_thumb.GetValue()), m_rcSpeedLabel, DT_RIGHT);
    }
    if (m_sldBrightness.IsWindow() && !IsRectEmpty(&m_rcBrightnessLabel)) {
        DrawLabel(screen, UiText.tc_brightness, m_rcBrightnessLabel);
        DrawLabel(screen, BrightnessText(m_sldBrightness.m_thumb.GetValue()), m_rcBrightnessLabel, DT_RIGHT);
    }
    if (!IsRectEmpty(&m_rcDirectionLabel)) DrawLabel(screen, UiText.tc_direct, m_rcDirectionLabel);
}
