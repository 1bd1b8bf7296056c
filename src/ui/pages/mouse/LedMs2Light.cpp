/*
 * Runs the lighting tab for mice with two light zones by stacking two identical bands of controls,
 * each one zone-height below the last. Each Zone has its own effect list, hidden check box, speed
 * and brightness sliders and colour row. Zone 2's control ids are zone 1's plus 10 and its colour
 * indices start at 8, so the command, slider and colour handlers can tell the zone from the id or
 * index alone. LoadFromProfile unpacks both zone effects from the mode's current-effect field and
 * fills the controls from effect entries 0 and 1, and SaveToProfile packs them back. Only the zone
 * the user touched last is previewed, as m_nPreviewZone records.
 */
#include "ui/pages/mouse/LedMs2Light.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/framework/GdiHolders.h"

namespace {

// Each zone is a band of the page: the effect drop-down (with the check box beside it), then the shown
// slider rows and the colour row.
constexpr int kLeft = 18, kRight = 193;
constexpr int kEffectDown = 8;
constexpr int kCheckLeft = 206, kCheckDown = 13;
constexpr int kFirstRowDown = 38;
constexpr int kSliderRowHeight = 44, kColourRowHeight = 30;
constexpr int kLabelHeight = 18, kTrackGap = 20, kTrackHeight = 18;
constexpr int kSwatchSize = 20, kSwatchPitch = 26;
constexpr int kZoneBottomMargin = 6;
// Upper ends of the zone sliders: ShowZoneEntry clamps stored levels into 1 to these, and
// SendPreview uses the brightness maximum when that slider has no window.
constexpr int kSpeedMax = 3, kBrightnessMax = 4;
// The zone's effects: Static, Breathing, Spectrum, Flow and Off; their preview kinds.
constexpr int kZoneEffects = 5;
// Indexed by the zone effect 0 to 4, so Off (4) previews with kind 0.
constexpr int kPreviewKinds[kZoneEffects] = {1, 2, 3, 6, 0};
// Where the zones' effects are kept in the mode's current-effect field.
constexpr int kZoneEffectShift[2] = {0, 16};

// Effects outside 0 to 3, including Off and the unset -1, get a default-constructed option instead
// of an index into gVar.ms.LedOpt.
const MouseEffectOpt& OptOf(int effect) {
    static const MouseEffectOpt kNothing{};
    return effect >= 0 && effect < CLedMsDlg_2Light::kOffEffect ? gVar.ms.LedOpt[effect] : kNothing;
}

// Example: an effect that shows both sliders and some colours needs 44 + 44 + 30 = 118 pixels
// below its first row.
int RowsHeight(const MouseEffectOpt& opt) {
    return (opt.level1Shown ? kSliderRowHeight : 0) + (opt.level2Shown ? kSliderRowHeight : 0) +
           (opt.colourNum > 0 ? kColourRowHeight : 0);
}

// A zone's band is as high as the tallest effect needs.
int ZoneHeight() {
    int rows = 0;
    for (int effect = 0; effect < CLedMsDlg_2Light::kOffEffect; ++effect)
        rows = std::max(rows, RowsHeight(OptOf(effect)));
    // With a tallest effect of 118, each zone is 38 + 118 + 6 = 162 high, and the constructor
    // passes twice that to the base as the page height.
    return kFirstRowDown + rows + kZoneBottomMargin;
}

} // namespace

CLedMsDlg_2Light::CLedMsDlg_2Light(IPageHost& host) : CLedMsDlg(host, kZones * ZoneHeight()) {}

std::wstring CLedMsDlg_2Light::SpeedText(int value) {
    wchar_t text[16];
    swprintf(text, 16, L"%d S", value);
    return text;
}

void CLedMsDlg_2Light::CreateControls() {
    const SkinImage* card = Backdrop();
    for (int z = 0; z < kZones; ++z) {
        Zone& zone = m_zones[z];
        // Zone z starts z zone-heights down, and PaintScreen draws the parting line at zone 2's
        // top.
        zone.top = z * ZoneHeight();
        // Zone 2 gets ids 156 to 159, which OnCommand and OnSliderSet tell from zone 1's by
        // comparing them with 156.
        const UINT step = static_cast<UINT>(z) * kZoneIdStep;
        MakeEffectList(zone.effectList, POINT{kLeft, zone.top + kEffectDown}, kIdEffect + step);
        const POINT checkAt{kCheckLeft, zone.top + kCheckDown};
        LoadButtonFromSkin(m_hWnd, card, &checkAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", zone.check, true,
                           false, nullptr, checkAt.x, checkAt.y, kIdCheck + step);
        Own(zone.check);
        // Made in the full flow; ShowZoneControls moves the shown ones up.
        const int speedTop = zone.top + kFirstRowDown, brightnessTop = speedTop + kSliderRowHeight;
        MakeLevelSlider(zone.speed, RECT{kLeft, speedTop + kTrackGap, kRight, speedTop + kTrackGap + kTrackHeight},
                        kIdSpeed + step, 1, kSpeedMax);
        MakeLevelSlider(zone.brightness,
                        RECT{kLeft, brightnessTop + kTrackGap, kRight, brightnessTop + kTrackGap + kTrackHeight},
                        kIdBrightness + step, 1, kBrightnessMax);
        zone.colours.Create(m_hWnd, POINT{kLeft, brightnessTop + kSliderRowHeight}, kSwatchSize, kSwatchPitch);
        Own(zone.colours);
    }
    // The lists are filled before the load so that SelectId in LoadFromProfile finds the effect
    // ids.
    FillEffectLists();
    LoadFromProfile(nullptr);
}

void CLedMsDlg_2Light::FillEffectLists() {
    // The count is capped at the Off index, so the mask can only offer lit effects. Off is then
    // appended in both zones, and every name uses text number effect + 1.
    std::vector<int> effects =
        OfferedEffects(std::min(MouseEffectCount(), kOffEffect), static_cast<uint32_t>(gVar.ms.LedMask));
    effects.push_back(kOffEffect);
    for (Zone& zone : m_zones)
        FillEffectList(zone.effectList, effects, [](int effect) { return UiText.tc_ms2_led(effect + 1); });
}

void CLedMsDlg_2Light::RefreshTexts() {
    FillEffectLists();
    // Refilling replaces the entries, so each zone's effect is selected again; a zone never loaded
    // (-1) is left unselected.
    for (Zone& zone : m_zones)
        if (zone.effect >= 0) zone.effectList.SelectId(zone.effect);
    Invalidate();
}

void CLedMsDlg_2Light::ShowZoneControls(Zone& zone) {
    const MouseEffectOpt& opt = OptOf(zone.effect);
    ShowControl(zone.speed, opt.level1Shown);
    ShowControl(zone.brightness, opt.level2Shown);
    // The two-zone lighting bytes have no place for the effect's flag, so its check box is never offered:
    // the flag the profile holds is kept as it is, but nothing the user could set there would reach the mouse.
    ShowControl(zone.check, false);
    // Rows stack down from the zone's first row. For example, an effect with only brightness puts
    // its label at top + 38, its track at + 58 and the colours at 38 + 44 + 4 = 86.
    int top = zone.top + kFirstRowDown;
    zone.speedLabel = zone.brightnessLabel = RECT{};
    if (opt.level1Shown) {
        zone.speedLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        MoveControl(zone.speed, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    if (opt.level2Shown) {
        zone.brightnessLabel = RECT{kLeft, top, kRight, top + kLabelHeight};
        MoveControl(zone.brightness, kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    // The colour count is clamped to 0 to 7, the number of buttons the row has.
    zone.colours.Place(POINT{kLeft, top + 4}, std::clamp(opt.colourNum, 0, kColourButtons));
    Invalidate();
}

void CLedMsDlg_2Light::ShowZoneEntry(Zone& zone, const MsEffect& entry) {
    // Stored levels outside the slider ranges are clamped only for display, and a slider without a
    // window is skipped.
    if (zone.speed.IsWindow())
        zone.speed.m_thumb.SetPos(std::clamp(static_cast<int>(entry.level1), 1, kSpeedMax), false);
    if (zone.brightness.IsWindow())
        zone.brightness.m_thumb.SetPos(std::clamp(static_cast<int>(entry.level2), 1, kBrightnessMax), false);
    zone.check.SetChecked(entry.flag != 0);
    zone.colours.Load(entry.colours, entry.colourMask);
}

void CLedMsDlg_2Light::LoadFromProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    if (!mode) return;
    const uint32_t field = static_cast<uint32_t>(mode->curEffect);
    int effects[kZones];
    for (int z = 0; z < kZones; ++z) {
        // Zone 1 reads bits 0 to 7 and zone 2 reads bits 16 to 23, so 0x00020001 gives Breathing
        // for zone 1 and Spectrum for zone 2.
        effects[z] = static_cast<int>((field >> kZoneEffectShift[z]) & 0xFF);
        // A zone effect the mouse does not know leaves the page as it was.
        if (effects[z] >= kZoneEffects) return;
    }
    // Both zones are checked before either is changed, so a bad second byte cannot leave only the
    // first zone updated.
    for (int z = 0; z < kZones; ++z) {
        Zone& zone = m_zones[z];
        zone.effect = effects[z];
        zone.effectList.SelectId(zone.effect);
        ShowZoneControls(zone);
        ShowZoneEntry(zone, mode->effects[z]);
    }
    m_bLoaded = true;
    SendPreview();
    Invalidate();
}

void CLedMsDlg_2Light::SaveToProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    // Nothing is saved until both zones hold an effect, so a page that was never loaded leaves the
    // profile untouched.
    if (!mode || m_zones[0].effect < 0 || m_zones[1].effect < 0) return;
    uint32_t field = static_cast<uint32_t>(mode->curEffect);
    for (int z = 0; z < kZones; ++z) {
        Zone& zone = m_zones[z];
        // Only the zone's own byte is replaced and all other bits are kept. Example: 0x00030001
        // with zone 2 set to 0 becomes 0x00000001.
        field = (field & ~(0xFFu << kZoneEffectShift[z])) | (static_cast<uint32_t>(zone.effect) << kZoneEffectShift[z]);
        MsEffect& entry = mode->effects[z];
        // Any slider with a window is saved, shown or not, so a hidden slider writes back the
        // value ShowZoneEntry loaded.
        if (zone.speed.IsWindow()) entry.level1 = static_cast<uint32_t>(zone.speed.m_thumb.GetValue());
        if (zone.brightness.IsWindow()) entry.level2 = static_cast<uint32_t>(zone.brightness.m_thumb.GetValue());
        entry.flag = zone.check.GetChecked() ? 1 : 0;
        entry.colourMask = zone.colours.Store(entry.colours);
    }
    mode->curEffect = static_cast<int32_t>(field);
}

void CLedMsDlg_2Light::SendPreview() {
    const Zone& zone = m_zones[m_nPreviewZone];
    if (zone.effect < 0) return;
    // Speed 2 and full brightness are used when a slider has no window.
    const int speed = zone.speed.IsWindow() ? zone.speed.m_thumb.GetValue() : 2;
    const int brightness = zone.brightness.IsWindow() ? zone.brightness.m_thumb.GetValue() : kBrightnessMax;
    const int shown = std::clamp(OptOf(zone.effect).colourNum, 0, kColourButtons);
    ShowPreview(BuildPreviewOfKind(kPreviewKinds[zone.effect], speed, brightness, true, zone.colours.OnColours(shown)));
}

void CLedMsDlg_2Light::OnSliderSet(UINT id, int value) {
    // Zone 2's ids start at 156, so slider 158, for example, marks zone 2 for the preview before
    // the base handles the value.
    m_nPreviewZone = id >= kIdEffect + kZoneIdStep ? 1 : 0;
    CLedMsDlg::OnSliderSet(id, value);
}

void CLedMsDlg_2Light::OnColourSwitch(int index, bool on) {
    // Zone 2's colour buttons are numbered from 8, so index 9 is its second colour.
    m_nPreviewZone = index >= kZoneColourStep ? 1 : 0;
    CLedMsDlg::OnColourSwitch(index, on);
}

void CLedMsDlg_2Light::OnColourChosen(int index, COLORREF colour) {
    m_nPreviewZone = index >= kZoneColourStep ? 1 : 0;
    CLedMsDlg::OnColourChosen(index, colour);
}

BOOL CLedMsDlg_2Light::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CLedMsDlg::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    // Example: id 157 gives z = 1, and 157 less 10 is kIdCheck.
    const int z = id >= kIdEffect + kZoneIdStep ? 1 : 0;
    Zone& zone = m_zones[z];
    switch (id - static_cast<UINT>(z) * kZoneIdStep) {
    case kIdEffect: {
        const int effect = zone.effectList.m_nValue;
        // An out-of-range drop-down value is consumed without changing the zone.
        if (effect < 0 || effect >= kZoneEffects) return TRUE;
        zone.effect = effect;
        ShowZoneControls(zone);
        m_nPreviewZone = z;
        Changed();
        return TRUE;
    }
    case kIdCheck:
        // The check state is flipped here, and its zone is marked for the preview before Changed
        // runs.
        zone.check.SetChecked(!zone.check.GetChecked());
        m_nPreviewZone = z;
        Changed();
        return TRUE;
    default:
        return CLedMsDlg::OnCommand(wParam, lParam);
    }
}

void CLedMsDlg_2Light::PaintScreen(HDC screen, const RECT& client) {
    CLedMsDlg::PaintScreen(screen, client);
    for (const Zone& zone : m_zones) {
        // Captions are drawn only for shown sliders, because ShowZoneControls empties the label
        // rectangles of hidden ones.
        if (zone.speed.IsWindow() && !IsRectEmpty(&zone.speedLabel))
            DrawSliderLabel(screen, UiText.tc_speed, SpeedText(zone.speed.m_thumb.GetValue()), zone.speedLabel);
        if (zone.brightness.IsWindow() && !IsRectEmpty(&zone.brightnessLabel))
            DrawSliderLabel(screen, UiText.tc_brightness, BrightnessText(zone.brightness.m_thumb.GetValue()),
                            zone.brightnessLabel);
    }
    // A thin line parts the two zones.
    const int y = m_zones[1].top;
    // A one-pixel line across the client, inset by the left margin on both sides and drawn in the
    // text colour.
    RECT line{kLeft, y, client.right - kLeft, y + 1};
    ScopedBrush brush(CreateSolidBrush(gVar.Txt_clr));
    FillRect(screen, &line, brush.get());
}
