/*
 * Edits the mouse pad's lighting effects. Each effect from 0 to 10 has its own PadEffect entry in
 * the profile, and effect 10 is off. LoadFromProfile selects padCurEffect, and ShowEntry moves
 * that entry into the controls and sends a preview. Choosing another effect shows that entry and
 * reports the change. SaveToProfile writes the controls back into the entry and records it as
 * current. Previews go to the pad picture page only after the first load, and only for effects
 * whose bit is set in ShowEffect.
 */
#include "ui/pages/pad/LedPadStd.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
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
// The speed slider's places 1 to 4 stand for these stored words.
constexpr int kSpeedValues[4] = {32, 80, 112, 256}; // the speed words of the four slider places
// The two words stored in an entry's style field for a ticked and an unticked check.
constexpr uint32_t kCheckOn = 6, kCheckOff = 5;
// Each effect's preview kind (the last, off, lights nothing).
constexpr int kPreviewKinds[11] = {1, 3, 2, 5, 10, 7, 11, 8, 12, 9, 0};

} // namespace

std::unique_ptr<CMainPage> CreatePadLightingPage(IPageHost& host) {
    return MakePage<CLedPadDlg_Std>(host);
}

CLedPadDlg_Std::CLedPadDlg_Std(IPageHost& host) : CLedDlg(host, kPadDevice, kSlotPadPicture) {}

PadPreviewBlock CLedPadDlg_Std::BuildPreview(int effect, int speedValue, int level, bool clockwise,
                                             const std::vector<COLORREF>& colours) {
    PadPreviewBlock block;
    // An effect outside 0 to 10 also gives kind 0, so nothing is lit.
    block.kind = effect >= 0 && effect <= kOffEffect ? kPreviewKinds[effect] : 0;
    // 32 gives speed 1 and 80 gives 2; 112, 256 and any other value give 3.
    block.speed = speedValue == 32 ? 1 : speedValue == 80 ? 2 : 3;
    // Levels 1 to 3 become 2, 5 and 8 tenths; any other level becomes full brightness (10).
    block.level = level == 1 ? 2 : level == 2 ? 5 : level == 3 ? 8 : 10;
    block.direction = clockwise ? 3 : 4;
    block.colours = colours;
    // With no colours switched on, nothing is lit, whatever the effect.
    if (block.colours.empty()) block.kind = 0;
    return block;
}

void CLedPadDlg_Std::CreateControls() {
    const SkinImage* card = Backdrop();
    MakeEffectList(m_cmbEffect, kEffectAt, kIdEffect);
    LoadButtonFromSkin(m_hWnd, card, &kCheckAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkFlag, true,
                       false, nullptr, kCheckAt.x, kCheckAt.y, kIdCheck);
    LoadButtonFromSkin(m_hWnd, card, &kClockwiseAt, L"cow_nr.png", L"cow_dn.png", L"cow_dn.png", m_btnClockwise, true,
                       false, nullptr, kClockwiseAt.x, kClockwiseAt.y, kIdClockwise);
    LoadButtonFromSkin(m_hWnd, card, &kAnticlockwiseAt, L"acow_nr.png", L"acow_dn.png", L"acow_dn.png",
                       m_btnAnticlockwise, true, false, nullptr, kAnticlockwiseAt.x, kAnticlockwiseAt.y,
                       kIdAnticlockwise);
    for (CWnd* control : std::initializer_list<CWnd*>{&m_chkFlag, &m_btnClockwise, &m_btnAnticlockwise})
        Own(*control);
    UseCheckBox(m_chkFlag, kIdCheck);
    m_chkFlag.SetTooltip(UiText.tc_colourful.c_str());
    UseDirectionPair(m_btnClockwise, kIdClockwise, m_btnAnticlockwise, kIdAnticlockwise);
    MakeLevelSlider(m_sldLevel, kLevelTrack, kIdLevel, 1, 4);
    // The value table is set only when the slider was made, so GetValue returns 32, 80, 112 or
    // 256.
    if (MakeLevelSlider(m_sldSpeed, kSpeedTrack, kIdSpeed, 1, 4)) m_sldSpeed.m_thumb.SetValueTable(4, kSpeedValues);
    m_colours.Create(m_hWnd, POINT{18, kColourTop}, kColourSize, kColourPitch);
    Own(m_colours);
    FillList();
}

void CLedPadDlg_Std::FillList() {
    // Offers the 11 effects, filtered by the pad's LedMask. Entry i is labelled with pad text i +
    // 1.
    CLedDlg::FillEffectList(m_cmbEffect, OfferedEffects(kOffEffect + 1, static_cast<uint32_t>(gVar.pad.LedMask)),
                            [](int i) { return UiText.tc_pad_led(i + 1); });
}

void CLedPadDlg_Std::RefreshTexts() {
    FillList();
    if (m_chkFlag.IsWindow()) m_chkFlag.SetTooltip(UiText.tc_colourful.c_str());
    // Refilling the list loses the selection, so the shown effect is selected again.
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    Invalidate();
}

PadEffect* CLedPadDlg_Std::EntryOf(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    // Gives nullptr when there is no record or the effect is outside 0 to 10; callers then do
    // nothing.
    if (!profile || m_nEffect < 0 || m_nEffect > kOffEffect) return nullptr;
    return &profile->padEffects[m_nEffect];
}

void CLedPadDlg_Std::LoadFromProfile(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    // An out-of-range padCurEffect leaves the page unchanged and keeps previews held back.
    if (!profile || profile->padCurEffect < 0 || profile->padCurEffect > kOffEffect) return;
    m_nEffect = profile->padCurEffect;
    m_cmbEffect.SelectId(m_nEffect);
    // From here on, SendPreview may update the picture.
    m_bLoaded = true;
    ShowEntry();
}

void CLedPadDlg_Std::ShowEntry() {
    const PadEffect* entry = EntryOf(nullptr);
    if (!entry) return;
    const bool lit = m_nEffect != kOffEffect;
    for (CWnd* control :
         std::initializer_list<CWnd*>{&m_chkFlag, &m_btnClockwise, &m_btnAnticlockwise, &m_sldLevel, &m_sldSpeed})
        ShowControl(*control, lit);
    m_colours.Show(lit ? kColourButtons : 0);
    // Only the low four bits of the stored level count; the result is clamped to places 1 to 4.
    if (m_sldLevel.IsWindow()) m_sldLevel.m_thumb.SetPos(std::clamp(static_cast<int>(entry->level & 0xF), 1, 4), false);
    if (m_sldSpeed.IsWindow()) {
        const int speed = static_cast<int>(entry->speed);
        // Any speed word outside the table shows as the fastest place (256).
        m_sldSpeed.m_thumb.SetPos(speed == 32 || speed == 80 || speed == 112 ? speed : 256, false);
    }
    m_chkFlag.SetChecked(entry->style == kCheckOn);
    // Any stored direction other than kAnticlockwise shows as clockwise.
    m_btnClockwise.SetChecked(entry->reserved0 != kAnticlockwise);
    m_btnAnticlockwise.SetChecked(entry->reserved0 == kAnticlockwise);
    m_colours.Load(entry->colours, entry->colourMask);
    SendPreview();
    Invalidate();
}

void CLedPadDlg_Std::SaveToProfile(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    PadEffect* entry = EntryOf(record);
    if (!profile || !entry) return;
    // The edited effect becomes the profile's current one.
    profile->padCurEffect = m_nEffect;
    if (m_sldLevel.IsWindow()) entry->level = static_cast<uint32_t>(m_sldLevel.m_thumb.GetValue());
    if (m_sldSpeed.IsWindow()) entry->speed = static_cast<uint32_t>(m_sldSpeed.m_thumb.GetValue());
    entry->style = m_chkFlag.GetChecked() ? kCheckOn : kCheckOff;
    entry->reserved0 = m_btnAnticlockwise.GetChecked() ? kAnticlockwise : kClockwise;
    entry->colourMask = m_colours.Store(entry->colours);
}

void CLedPadDlg_Std::SendPreview() {
    auto* picture = dynamic_cast<CPadMarkDlg*>(m_host.PageAt(kSlotPadPicture));
    // max(0, m_nEffect) keeps the shift non-negative while no effect is set (−1).
    if (!picture || !m_bLoaded || !((gVar.pad.ShowEffect >> std::max(0, m_nEffect)) & 1)) return;
    // A missing slider falls back to speed 80 and level 4.
    const int speed = m_sldSpeed.IsWindow() ? m_sldSpeed.m_thumb.GetValue() : 80;
    const int level = m_sldLevel.IsWindow() ? m_sldLevel.m_thumb.GetValue() : 4;
    picture->SetPreviewEffect(
        BuildPreview(m_nEffect, speed, level, m_btnClockwise.GetChecked(), m_colours.OnColours(kColourButtons)));
}

BOOL CLedPadDlg_Std::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CLedDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEffect: {
        const int effect = m_cmbEffect.m_nValue;
        // The effect list reports a choice as BN_CLICKED; a value outside 0 to 10 is ignored.
        if (effect < 0 || effect > kOffEffect) return TRUE;
        m_nEffect = effect;
        ShowEntry();
        // Called after ShowEntry, so the controls already hold the new effect's entry.
        Changed();
        return TRUE;
    }
    default:
        return CLedDlg::OnCommand(wParam, lParam);
    }
}

void CLedPadDlg_Std::PaintScreen(HDC screen, const RECT& client) {
    CLedDlg::PaintScreen(screen, client);
    // The off effect hides its controls, so none of their labels are drawn.
    if (m_nEffect == kOffEffect) return;
    if (m_sldLevel.IsWindow())
        DrawSliderLabel(screen, UiText.tc_brightness, std::to_wstring(m_sldLevel.m_thumb.GetPosition()), kLevelLabel);
    if (m_sldSpeed.IsWindow())
        DrawSliderLabel(screen, UiText.tc_speed, std::to_wstring(m_sldSpeed.m_thumb.GetPosition()), kSpeedLabel);
    DrawLabel(screen, UiText.tc_direct, kDirectionLabel);
}
