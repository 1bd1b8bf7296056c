/*
 * Runs the five-effect lighting tab, whose controls depend on whether the configured mouse sends
 * style values. The five sliders, ids 148 to 152, sit in m_sliders at their id less 148.
 * SliderShown decides which of them an effect and style shows, ShowEffectControls stacks the shown
 * ones, and SaveToProfile writes back only what SliderShown allows. The current effect is both the
 * mode's current-effect value and the index of the entry that keeps its settings, so choosing an
 * effect in the drop-down reloads that entry into the controls.
 */
#include "ui/pages/mouse/LedMsCedarSig.h"

#include <algorithm>
#include <cwchar>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"

namespace {

constexpr POINT kEffectAt{18, 10};
constexpr int kFirstRowTop = 40;
constexpr int kSliderRowHeight = 44, kColourRowHeight = 30, kBottomMargin = 6;
constexpr int kLeft = 18, kRight = 193;
constexpr int kLabelHeight = 18, kTrackGap = 20, kTrackHeight = 18;
constexpr int kSwatchSize = 20, kSwatchPitch = 26;
// The order of the drop-down: the lit effects, then Off.
constexpr int kListOrder[CLedMsDlg_CedarSig::kEffects] = {1, 2, 3, 4, 0};
// Preview kinds of the effects 0 to 4: off, static, breathing, colour cycle, wave.
constexpr int kPreviewKinds[CLedMsDlg_CedarSig::kEffects] = {0, 1, 2, 3, 6};
// The speed labels, numbered 1 to 8.
const wchar_t* const kSpeedTexts[8] = {L"4S", L"5S", L"6S", L"7S", L"8S", L"1S", L"2S", L"3S"};
// Range of one slider: CreateControls builds the slider with it and ShowEntry clamps stored values
// into it.
struct SliderRange {
    UINT id;
    int minimum, maximum;
};
// Listed in page order, and each id less 148 is the slider's index in m_sliders, m_rcLabels and
// ShowEntry's values.
constexpr SliderRange kSliderRanges[5] = {
    {CLedMsDlg_CedarSig::kIdSpeed, 1, 5},     {CLedMsDlg_CedarSig::kIdBrightness, 1, 4},
    {CLedMsDlg_CedarSig::kIdValue1, 1, 8},    {CLedMsDlg_CedarSig::kIdValue2, 1, 8},
    {CLedMsDlg_CedarSig::kIdFastSpeed, 1, 3},
};
// Static and breathing carry colours where the mouse takes them (second byte 2); the others send none.
bool HasColours(int effect) {
    // Mice that send style values never get colours; the others get them only for effects 1 and 2.
    return !CLedMsDlg_CedarSig::SendsStyleValues() && (effect == 1 || effect == 2);
}
// The rows shown by the effect with the most controls: speed and both style values where the mouse takes
// them, else one slider and the colour row.
int PageHeight() {
    // Style-value mice can show three sliders at once (speed and both values under style 3),
    // giving 40 + 132 + 6 = 178; the others show at most one slider plus the colour row.
    const int rows =
        CLedMsDlg_CedarSig::SendsStyleValues() ? 3 * kSliderRowHeight : kSliderRowHeight + kColourRowHeight;
    return kFirstRowTop + rows + kBottomMargin;
}
// The style is the low byte of the extra word; for example, extra 0x00050302 has style 2 and
// values 3 and 5.
uint8_t Style(uint32_t extra) {
    return static_cast<uint8_t>(extra & 0xFF);
}

} // namespace

CLedMsDlg_CedarSig::CLedMsDlg_CedarSig(IPageHost& host) : CLedMsDlg(host, PageHeight()) {}

bool CLedMsDlg_CedarSig::SendsStyleValues() {
    return ConfiguredMouseTraits().effectStyleValues;
}

std::wstring CLedMsDlg_CedarSig::EffectName(int effect) {
    // Off (0) uses text number 5 and the lit effects use their own number, taken from tc_ms2_led
    // on style-value mice and from tc_ms3_led on the others.
    const int number = effect == 0 ? 5 : effect;
    return SendsStyleValues() ? UiText.tc_ms2_led(number) : UiText.tc_ms3_led(number);
}

std::wstring CLedMsDlg_CedarSig::SliderText(UINT id, int value) {
    // Numbers outside 1 to 8 give an empty label.
    auto speedText = [](int number) { return number >= 1 && number <= 8 ? kSpeedTexts[number - 1] : L""; };
    switch (id) {
    case kIdSpeed:
        // Speed values 1 to 5 read kSpeedTexts[0] to [4], which are 4S to 8S.
        return speedText(value);
    case kIdFastSpeed:
        // Fast values 1 to 3 are shifted by 5 onto the last three labels; for example, 2 becomes
        // 7, which reads 2S.
        return speedText(value + 5);
    case kIdBrightness:
        return BrightnessText(value);
    default:
        return std::to_wstring(value);
    }
}

bool CLedMsDlg_CedarSig::SliderShown(UINT id, int effect, uint32_t extra) {
    switch (id) {
    case kIdSpeed:
        return effect == 2 || effect == 3;
    case kIdBrightness:
        return effect == 1;
    case kIdFastSpeed:
        return effect == 4;
    case kIdValue1:
        // Style 2 shows one value and style 3 shows both; other styles, mice without style values
        // and effects 0 and 1 show neither.
        return SendsStyleValues() && effect >= 2 && (Style(extra) == 2 || Style(extra) == 3);
    case kIdValue2:
        return SendsStyleValues() && effect >= 2 && Style(extra) == 3;
    default:
        return false;
    }
}

CPngSliderBar& CLedMsDlg_CedarSig::Slider(UINT id) {
    // The index is clamped, so an id outside 148 to 152 returns the nearest end slider instead of
    // reading outside the array.
    return m_sliders[std::clamp(static_cast<int>(id - kIdSpeed), 0, kSliders - 1)];
}

void CLedMsDlg_CedarSig::CreateControls() {
    MakeEffectList(m_cmbEffect, kEffectAt, kIdEffect);
    // Made at the first row; ShowEffectControls places the shown ones.
    for (const SliderRange& range : kSliderRanges)
        MakeLevelSlider(Slider(range.id),
                        RECT{kLeft, kFirstRowTop + kTrackGap, kRight, kFirstRowTop + kTrackGap + kTrackHeight}, range.id,
                        range.minimum, range.maximum);
    // The colour row starts at the first row; ShowEffectControls moves it under the shown sliders
    // and sets how many buttons it shows.
    m_colours.Create(m_hWnd, POINT{kLeft, kFirstRowTop}, kSwatchSize, kSwatchPitch);
    Own(m_colours);
    // The list is filled before the load so that SelectId in LoadFromProfile finds the effect.
    FillList();
    LoadFromProfile(nullptr);
}

void CLedMsDlg_CedarSig::FillList() {
    std::vector<int> effects;
    // A set bit in LedMask hides that effect; for example, mask 0x08 leaves 1, 2, 4 and 0 in the
    // list.
    for (int effect : kListOrder)
        if (!((gVar.ms.LedMask >> effect) & 1)) effects.push_back(effect);
    FillEffectList(m_cmbEffect, effects, &EffectName);
}

void CLedMsDlg_CedarSig::RefreshTexts() {
    FillList();
    // Refilling replaces the entries, so the shown effect is selected again.
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    Invalidate();
}

void CLedMsDlg_CedarSig::ShowEffectControls(const MsEffect& entry) {
    int top = kFirstRowTop;
    for (const SliderRange& range : kSliderRanges) {
        const int i = static_cast<int>(range.id - kIdSpeed);
        // Visibility depends on the entry's style byte as well as the effect, so the entry passed
        // in must belong to m_nEffect.
        const bool shown = SliderShown(range.id, m_nEffect, entry.extra);
        m_rcLabels[i] = RECT{};
        ShowControl(m_sliders[i], shown);
        if (!shown) continue;
        // Each shown slider takes the next row: with speed and value 1 shown, the labels sit at 40
        // and 84 and the colours at 128 + 4.
        m_rcLabels[i] = RECT{kLeft, top, kRight, top + kLabelHeight};
        MoveControl(m_sliders[i], kLeft, top + kTrackGap);
        top += kSliderRowHeight;
    }
    m_colours.Place(POINT{kLeft, top + 4}, HasColours(m_nEffect) ? kColourButtons : 0);
    Invalidate();
}

void CLedMsDlg_CedarSig::ShowEntry(const MsEffect& entry) {
    // Slots 0 and 4 both read level1, because speed and fast speed are never shown for the same
    // effect; slots 2 and 3 come from bytes 1 and 2 of the extra word.
    const int values[kSliders] = {static_cast<int>(entry.level1), static_cast<int>(entry.level2),
                                  static_cast<int>((entry.extra >> 8) & 0xFF),
                                  static_cast<int>((entry.extra >> 16) & 0xFF), static_cast<int>(entry.level1)};
    for (const SliderRange& range : kSliderRanges) {
        const int i = static_cast<int>(range.id - kIdSpeed);
        // Out-of-range stored values are clamped for display only; the entry itself is not changed
        // here.
        if (m_sliders[i].IsWindow())
            m_sliders[i].m_thumb.SetPos(std::clamp(values[i], range.minimum, range.maximum), false);
    }
    m_colours.Load(entry.colours, entry.colourMask);
    // The controls are placed after their values are set, using the entry's style.
    ShowEffectControls(entry);
}

void CLedMsDlg_CedarSig::LoadFromProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    // A mode whose current effect lies outside 0 to 4 leaves the page as it was.
    if (!mode || mode->curEffect < 0 || mode->curEffect >= kEffects) return;
    m_nEffect = mode->curEffect;
    m_cmbEffect.SelectId(m_nEffect);
    ShowEntry(mode->effects[m_nEffect]);
    m_bLoaded = true;
    SendPreview();
    Invalidate();
}

void CLedMsDlg_CedarSig::SaveToProfile(ProfileRecord* record) {
    MouseMode* mode = ModeOf(record);
    if (!mode || m_nEffect < 0 || m_nEffect >= kEffects) return;
    mode->curEffect = m_nEffect;
    MsEffect& entry = mode->effects[m_nEffect];
    // The effect's speed slider gives the first level, the brightness slider the second; the style values
    // go into their bytes of the extra word while the style sends them.
    if (SliderShown(kIdSpeed, m_nEffect, entry.extra))
        entry.level1 = static_cast<uint32_t>(Slider(kIdSpeed).m_thumb.GetValue());
    // Effects 2 and 3 show only speed and effect 4 only fast speed, so level1 is written at most
    // once.
    if (SliderShown(kIdFastSpeed, m_nEffect, entry.extra))
        entry.level1 = static_cast<uint32_t>(Slider(kIdFastSpeed).m_thumb.GetValue());
    if (SliderShown(kIdBrightness, m_nEffect, entry.extra))
        entry.level2 = static_cast<uint32_t>(Slider(kIdBrightness).m_thumb.GetValue());
    // Only byte 1 is replaced, leaving the style and byte 2 alone: value 6 turns 0x00050302 into
    // 0x00050602.
    if (SliderShown(kIdValue1, m_nEffect, entry.extra))
        entry.extra = (entry.extra & ~0xFF00u) | (static_cast<uint32_t>(Slider(kIdValue1).m_thumb.GetValue()) << 8);
    if (SliderShown(kIdValue2, m_nEffect, entry.extra))
        entry.extra = (entry.extra & ~0xFF0000u) | (static_cast<uint32_t>(Slider(kIdValue2).m_thumb.GetValue()) << 16);
    // Colours are stored only for effects that take them, so other effects leave the kept colours
    // alone.
    if (HasColours(m_nEffect)) entry.colourMask = m_colours.Store(entry.colours);
}

void CLedMsDlg_CedarSig::SendPreview() {
    if (m_nEffect < 0) return;
    // The preview's three speeds: the slow breathing speeds fold onto them, the fast ones are them.
    int speed = 2;
    // Speed 1 or 2 previews at 3, speed 3 or 4 at 2, and speed 5 at 1; fast speeds 1 to 3 are used
    // as they are.
    if (m_nEffect == 2 || m_nEffect == 3) speed = 3 - (Slider(kIdSpeed).m_thumb.GetValue() - 1) / 2;
    if (m_nEffect == 4) speed = Slider(kIdFastSpeed).m_thumb.GetValue();
    // Only Static previews its brightness slider; every other effect previews at 4.
    const int brightness = m_nEffect == 1 ? Slider(kIdBrightness).m_thumb.GetValue() : 4;
    ShowPreview(BuildPreviewOfKind(kPreviewKinds[m_nEffect], speed, brightness, true,
                                   m_colours.OnColours(HasColours(m_nEffect) ? kColourButtons : 0)));
}

BOOL CLedMsDlg_CedarSig::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only clicks from the effect drop-down are handled here, and every other command goes to the
    // base.
    if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != kIdEffect) return CLedMsDlg::OnCommand(wParam, lParam);
    const int effect = m_cmbEffect.m_nValue;
    // Out-of-range values are consumed without changing the effect.
    if (effect < 0 || effect >= kEffects) return TRUE;
    m_nEffect = effect;
    // The newly chosen effect shows the settings the profile keeps for it.
    if (MouseMode* mode = ModeOf(nullptr)) ShowEntry(mode->effects[effect]);
    // Changed runs after the new effect's entry is loaded, so it sees that effect's stored values
    // rather than the previous effect's slider positions.
    Changed();
    return TRUE;
}

void CLedMsDlg_CedarSig::PaintScreen(HDC screen, const RECT& client) {
    CLedMsDlg::PaintScreen(screen, client);
    for (const SliderRange& range : kSliderRanges) {
        const int i = static_cast<int>(range.id - kIdSpeed);
        // Hidden sliders have empty label rectangles and get no label.
        if (!m_sliders[i].IsWindow() || IsRectEmpty(&m_rcLabels[i])) continue;
        const std::wstring value = SliderText(range.id, m_sliders[i].m_thumb.GetValue());
        // The value sliders get no caption, only their number.
        const std::wstring caption = range.id == kIdBrightness                         ? UiText.tc_brightness
                                     : range.id == kIdSpeed || range.id == kIdFastSpeed ? UiText.tc_speed
                                                                                      : std::wstring();
        DrawSliderLabel(screen, caption, value, m_rcLabels[i]);
    }
}
