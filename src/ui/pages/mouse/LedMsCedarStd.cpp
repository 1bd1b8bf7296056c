/*
 * Runs the lighting tab for mice with up to fourteen indexed effects, taking each effect's visible
 * controls from the option table gVar.ms.LedOpt. Every control is created once at its full-flow
 * place. ShowEffectControls hides the unused ones and packs the rest up from the first row, and
 * ShowEntry then fills them from the profile entry of the chosen effect. SaveToProfile writes the
 * effect index and the values of all controls into that entry, and SendPreview turns the effect's
 * option code into a preview kind.
 */
#include "ui/pages/mouse/LedMsCedarStd.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"

namespace {

// A fixed page height handed to the base, unlike the heights the other lighting pages compute from
// their effects.
constexpr int kPageHeight = 200;
constexpr POINT kEffectAt{18, 10};
// The shown controls follow each other down the page in this order, each row `kRowHeight` high (a slider
// row holds its label and its track).
constexpr int kFirstRowTop = 40;
constexpr int kSliderRowHeight = 44, kButtonRowHeight = 32;
constexpr int kLeft = 18, kRight = 193;
constexpr int kLabelHeight = 18, kTrackGap = 20, kTrackHeight = 18;
constexpr int kDirectionGap = 32; // the down button's left edge after the up button's
constexpr int kDirectionLabelLeft = 84;
constexpr int kCheckLeft = 206, kCheckDown = 5; // the check box sits centred on the direction row
constexpr int kSwatchSize = 20, kSwatchPitch = 26;
constexpr int kMaxEffect = 13; // the last effect entry a profile holds
constexpr uint32_t kKindUp = 3, kKindDown = 4;

// The preview kind of an effect code: 1 static, 2 breathing, 3 colour cycle, 4 colour switch, 6 wave,
// 8 moving run, 9 run turning round; 0 (off) shows the picture unlit.
int PreviewKindOf(int code) {
    // Codes outside 0 to 11 preview as static (kind 1); for example, code 10 previews as kind 2,
    // breathing.
    static constexpr int kKinds[12] = {0, 6, 1, 3, 4, 6, 8, 9, 6, 3, 2, 8};
    return code >= 0 && code < 12 ? kKinds[code] : 1;
}

} // namespace

CLedMsDlg_CedarStd::CLedMsDlg_CedarStd(IPageHost& host) : CLedMsDlg(host, kPageHeight) {}

std::wstring CLedMsDlg_CedarStd::EffectName(int effect, int effectCount) {
    // The last index of the offered count always takes text 10, whatever the family.
    if (effect == effectCount - 1) return UiText.tc_ms_led(10);
    if (ConfiguredMouseTraits().lighting == MouseLightingFamily::T) {
        // Negative entries switch text tables: -8 means tc_ms3_led(8) and -213 means
        // tc_ms2_led(13), so effect 7 is named by tc_ms3_led(8) and effect 9 by tc_ms2_led(13).
        static constexpr int kFamily3[12] = {1, 2, 3, 4, 5, 6, 7, -8, 9, -213, 11, 10};
        if (effect < 0 || effect >= 12) return {};
        const int n = kFamily3[effect];
        if (n == -8) return UiText.tc_ms3_led(8);
        if (n == -213) return UiText.tc_ms2_led(13);
        return UiText.tc_ms_led(n);
    }
    // Other families name effects 0 to 8 by text effect + 1 and effect 9 by text 12; any later
    // index gets an empty name.
    if (effect >= 0 && effect <= 8) return UiText.tc_ms_led(effect + 1);
    if (effect == 9) return UiText.tc_ms_led(12);
    return {};
}

MousePreviewBlock CLedMsDlg_CedarStd::BuildPreview(int effectCode, int speed, int brightness, bool up,
                                                   const std::vector<COLORREF>& colours) {
    return BuildPreviewOfKind(PreviewKindOf(effectCode), speed, brightness, up, colours);
}

void CLedMsDlg_CedarStd::CreateControls() {
    const SkinImage* card = Backdrop();
    MakeEffectList(m_cmbEffect, kEffectAt, kIdEffect);
    // Every control is made at its place in the full flow; ShowEffectControls moves the shown ones up.
    const int speedTop = kFirstRowTop, brightnessTop = speedTop + kSliderRowHeight;
    // In the full flow the speed row sits at 40, brightness at 84 and the direction row at 128.
    const int buttonsTop = brightnessTop + kSliderRowHeight;
    const POINT checkAt{kCheckLeft, buttonsTop + kCheckDown}, upAt{kLeft, buttonsTop},
        downAt{kLeft + kDirectionGap, buttonsTop};
    LoadButtonFromSkin(m_hWnd, card, &checkAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkFlag, true,
                       false, nullptr, checkAt.x, checkAt.y, kIdCheck);
    LoadButtonFromSkin(m_hWnd, card, &upAt, L"up_nr.png", L"up_dn.png", L"up_dn.png", m_btnUp, true, false, nullptr,
                       upAt.x, upAt.y, kIdUp);
    LoadButtonFromSkin(m_hWnd, card, &downAt, L"down_nr.png", L"down_dn.png", L"down_dn.png", m_btnDown, true, false,
                       nullptr, downAt.x, downAt.y, kIdDown);
    for (CWnd* control : std::initializer_list<CWnd*>{&m_chkFlag, &m_btnUp, &m_btnDown})
        Own(*control);
    UseCheckBox(m_chkFlag, kIdCheck);
    UseDirectionPair(m_btnUp, kIdUp, m_btnDown, kIdDown);
    MakeLevelSlider(m_sldSpeed, RECT{kLeft, speedTop + kTrackGap, kRight, speedTop + kTrackGap + kTrackHeight},
                    kIdSpeed, 1, 3);
    MakeLevelSlider(m_sldBrightness,
                    RECT{kLeft, brightnessTop + kTrackGap, kRight, brightnessTop + kTrackGap + kTrackHeight},
                    kIdBrightness, 1, 4);
    // A y of 0 only starts the row; ShowEffectControls places it under the shown rows.
    m_colours.Create(m_hWnd, POINT{kLeft, 0}, kSwatchSize, kSwatchPitch);
    Own(m_colours);
    FillEffectList();
    // The list is filled before the load so that SelectId finds the effect.
    LoadFromProfile(nullptr);
}

void CLedMsDlg_CedarStd::FillEffectList() {
    // At most 14 effects, indices 0 to 13, are offered, the entries a profile holds.
    const int count = std::min(MouseEffectCount(), kMaxEffect + 1);
    std::vector<int> effects = OfferedEffects(count, static_cast<uint32_t>(gVar.ms.LedMask));
    // The one-stream effect of family T only where the mouse section offers it.
    if (ConfiguredMouseTraits().lighting == MouseLightingFamily::T && !gVar.ms.ShowOneStream) std::erase(effects, 10);
    // Capturing count lets EffectName recognise the last offered index.
    CLedDlg::FillEffectList(m_cmbEffect, effects, [count](int i) { return EffectName(i, count); });
}

void CLedMsDlg_CedarStd::RefreshTexts() {
    FillEffectList();
    // Refilling replaces the entries, so the kept effect is selected again.
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    Invalidate();
}

void CLedMsDlg_CedarStd::ShowEffectControls(int effect) {
    // The index is used unchecked; LoadFromProfile and OnCommand bound it to 0 to 13 before
    // calling.
    const MouseEffectOpt& opt = gVar.ms.LedOpt[effect];
    ShowControl(m_sldSpeed, opt.level1Shown);
    ShowControl(m_sldBrightness, opt.level2Shown);
    ShowControl(m_btnUp, opt.kindShown);
    ShowControl(m_btnDown, opt.kindShown);
    ShowControl(m_chkFlag, opt.flagShown);
    // The shown rows follow each other from the top, so a hidden control leaves no gap.
    int top = kFirstRowTop;
    m_rcSpeedLabel = m_rcBrightnessLabel = m_rcDirectionLabel = RECT{};
    if (opt.level1Shown) {
        m_rcSpeedLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        MoveControl(m_sldSpeed, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    if (opt.level2Shown) {
        m_rcBrightnessLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        MoveControl(m_sldBrightness, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    // The up, down and check box controls share one row, which is moved whenever either the
    // direction or the flag is shown; the direction label appears only with the direction.
    if (opt.kindShown || opt.flagShown) {
        MoveControl(m_btnUp, kLeft, top);
        MoveControl(m_btnDown, kLeft + kDirectionGap, top);
        MoveControl(m_chkFlag, kCheckLeft, top + kCheckDown);
        if (opt.kindShown) m_rcDirectionLabel = RECT{kDirectionLabelLeft, top, kCheckLeft - 6, top + 22};
        top += kButtonRowHeight;
    }
    // Example: with speed and direction shown, the speed label sits at 40, the button row at 84
    // and the colours at 84 + 32 + 4 = 120.
    m_colours.Place(POINT{kLeft, top + 4}, std::clamp(opt.colourNum, 0, kColourButtons));
    Invalidate();
}

void CLedMsDlg_CedarStd::ShowEntry(const MouseMode& mode) {
    const MsEffect& entry = mode.effects[m_nEffect];
    // Levels are set as stored, without clamping them to the slider ranges.
    if (m_sldSpeed.IsWindow()) m_sldSpeed.m_thumb.SetPos(static_cast<int>(entry.level1), false);
    if (m_sldBrightness.IsWindow()) m_sldBrightness.m_thumb.SetPos(static_cast<int>(entry.level2), false);
    // Only kind 3 shows up; any other stored kind shows down, and saving then writes 4.
    SetDirection(entry.kind == kKindUp);
    m_chkFlag.SetChecked(entry.flag != 0);
    m_colours.Load(entry.colours, entry.colourMask);
}

void CLedMsDlg_CedarStd::LoadFromProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    if (!mode) return;
    const int effect = mode->curEffect;
    // The stored effect must lie below both the configured effect count and 14.
    if (effect < 0 || effect >= std::min(MouseEffectCount(), kMaxEffect + 1)) return;
    m_nEffect = effect;
    m_cmbEffect.SelectId(effect);
    ShowEffectControls(effect);
    ShowEntry(*mode);
    m_bLoaded = true;
    SendPreview();
    Invalidate();
}

void CLedMsDlg_CedarStd::SaveToProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    // Only the 0 to 13 bound is checked here, not the configured effect count.
    if (!mode || m_nEffect < 0 || m_nEffect > kMaxEffect) return;
    mode->curEffect = m_nEffect;
    MsEffect& entry = mode->effects[m_nEffect];
    // Every control with a window is saved, shown or not, so hidden controls write back what
    // ShowEntry loaded.
    if (m_sldSpeed.IsWindow()) entry.level1 = static_cast<uint32_t>(m_sldSpeed.m_thumb.GetValue());
    if (m_sldBrightness.IsWindow()) entry.level2 = static_cast<uint32_t>(m_sldBrightness.m_thumb.GetValue());
    entry.flag = m_chkFlag.GetChecked() ? 1 : 0;
    entry.kind = m_btnUp.GetChecked() ? kKindUp : kKindDown;
    entry.colourMask = m_colours.Store(entry.colours);
}

void CLedMsDlg_CedarStd::SetDirection(bool up) {
    m_btnUp.SetChecked(up);
    m_btnDown.SetChecked(!up);
}

int CLedMsDlg_CedarStd::ShownColourCount() const {
    // No effect yet means no colours; otherwise the option's colour count is clamped to the seven
    // buttons.
    return m_nEffect < 0 ? 0 : std::clamp(gVar.ms.LedOpt[m_nEffect].colourNum, 0, kColourButtons);
}

int CLedMsDlg_CedarStd::ColoursKeptOn(const CLedColourRow&) const {
    // At least two colours stay on (three while the breathing effect, index 2, is current).
    return m_nEffect == 2 ? 3 : 2;
}

void CLedMsDlg_CedarStd::SendPreview() {
    if (m_nEffect < 0) return;
    const int speed = m_sldSpeed.IsWindow() ? m_sldSpeed.m_thumb.GetValue() : 2;
    const int brightness = m_sldBrightness.IsWindow() ? m_sldBrightness.m_thumb.GetValue() : 4;
    // The preview kind comes from the effect's option code, not from its list index.
    ShowPreview(BuildPreview(gVar.ms.LedOpt[m_nEffect].code, speed, brightness, m_btnUp.GetChecked(),
                             m_colours.OnColours(ShownColourCount())));
}

BOOL CLedMsDlg_CedarStd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CLedMsDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEffect: {
        const int effect = m_cmbEffect.m_nValue;
        // Values outside 0 to 13 are consumed without changing the effect.
        if (effect < 0 || effect > kMaxEffect) return TRUE;
        m_nEffect = effect;
        // The controls are laid out first and then loaded from the new effect's entry, both before
        // Changed runs.
        ShowEffectControls(effect);
        // The newly chosen effect shows the settings the profile keeps for it.
        if (MouseMode* mode = ModeOf(nullptr)) ShowEntry(*mode);
        Changed();
        return TRUE;
    }
    default:
        return CLedMsDlg::OnCommand(wParam, lParam);
    }
}

void CLedMsDlg_CedarStd::PaintScreen(HDC screen, const RECT& client) {
    CLedMsDlg::PaintScreen(screen, client);
    // Speed is drawn as its plain number, and brightness through BrightnessText.
    if (m_sldSpeed.IsWindow() && !IsRectEmpty(&m_rcSpeedLabel))
        DrawSliderLabel(screen, UiText.tc_speed, std::to_wstring(m_sldSpeed.m_thumb.GetValue()), m_rcSpeedLabel);
    if (m_sldBrightness.IsWindow() && !IsRectEmpty(&m_rcBrightnessLabel))
        DrawSliderLabel(screen, UiText.tc_brightness, BrightnessText(m_sldBrightness.m_thumb.GetValue()),
                        m_rcBrightnessLabel);
    // The direction caption carries no value, because the up and down buttons show the choice.
    if (!IsRectEmpty(&m_rcDirectionLabel)) DrawLabel(screen, UiText.tc_direct, m_rcDirectionLabel);
}
