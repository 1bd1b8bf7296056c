/*
 * Builds the keyboard lighting page's controls, fills its drop-downs from gVar.kb and keeps them
 * in step with the profile's effect entry and the keyboard colour page. LoadFromProfile picks the
 * stored effect and group and hands over to ShowEffect. ShowEffect copies the entry's levels,
 * direction, check box and colour into the controls. It then either puts the group's key colours
 * on the colour page (the per-key effect) or clears the keys and sends a preview block. Every user
 * change arrives through OnCommand, the slider, toggle and colour callbacks or the key click and
 * band messages, and ends in Edited. SaveToProfile writes the members back into the entry of
 * m_nEffect, and for the per-key effect writes each key's colour into the chosen group by its LED
 * index.
 */
#include "ui/pages/keyboard/LedKbAlderStd.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/pages/keyboard/KBColorDlg.h"

namespace {

constexpr int kLeft = 18;
constexpr POINT kEffectAt{18, 14};
constexpr POINT kGroupAt{18, 46};
// The effect's controls stand in rows under the drop-down; a hidden row leaves no gap. Each slider row is
// a label over a track, the next row holds the direction buttons with their label and the check box, the
// last the effect colour.
constexpr int kRowsTop = 46;
// A shown slider row pushes later rows down by 46 and the direction row by 36. For example, with
// only the first slider and the direction row shown, the direction row sits at 46 + 46 = 92 and
// the colour swatch at 92 + 36 = 128.
constexpr int kSliderRowHeight = 46, kDirectionRowHeight = 36;
constexpr int kTrackLeft = 18, kTrackRight = 193, kTrackTop = 20, kTrackHeight = 18, kLabelHeight = 18;
// Only the x values of these three stay fixed: PlaceRows gives them the y of their row. The check
// box sits kCheckDown pixels below the row's top.
constexpr POINT kLeftAt{18, 140}, kRightAt{50, 140}, kCheckAt{206, 145};
constexpr int kDirectionLabelLeft = 84, kDirectionLabelRight = 200, kDirectionLabelHeight = 22, kCheckDown = 5;
// Its top of 176 holds only until PlaceRows moves the swatch under the last shown row. The paint
// and fill swatches keep their places.
constexpr RECT kEffectSwatch{18, 176, 42, 200};
constexpr RECT kPaintSwatch{18, 80, 42, 104};
constexpr RECT kFillSwatch{18, 112, 42, 136};
constexpr POINT kGroupCheckAt{175, 51};
constexpr int kSwatchLabelGap = 8, kLabelRight = 232;
constexpr RECT kKeyModeHint{18, 18, 232, 120};
constexpr POINT kColourModeAt{18, 254}, kKeyModeAt{122, 254};
// Effect choices are applied with the LED matrix flag and key colour edits with the LED group
// flag, both with the general flag as well.
constexpr DWORD kFlagsEffect = kApplyGeneral | kApplyLedMatrix, kFlagsKeyColours = kApplyGeneral | kApplyLedGroup;
// Valid colour groups are 0 to 14. A larger stored group is logged and reset to 0, and the group
// list offers at most 15 entries.
constexpr int kMaxGroup = 14;

} // namespace

std::unique_ptr<CMainPage> CreateKeyboardLightingPage(IPageHost& host) {
    return MakePage<CLedKbDlg_AlderStd>(host);
}

// The base gets the colour page's slot, which ColourPage later looks up on the host.
CLedKbDlg_AlderStd::CLedKbDlg_AlderStd(IPageHost& host) : CLedDlg(host, kKeyboardDevice, kSlotKeyboardColour) {}

// The gesture list takes the effect list's place because ShowControls shows only one of the two,
// depending on the mode.
void CLedKbDlg_AlderStd::CreateControls() {
    const SkinImage* card = Backdrop();
    // The group drop-down wears the effect drop-down's pictures.
    MakeEffectList(m_cmbEffect, kEffectAt, kIdEffect);
    MakeEffectList(m_cmbGroup, kGroupAt, kIdGroup);
    MakeEffectList(m_cmbGesture, kEffectAt, kIdGesture); // key mode: in the effect list's place
    LoadButtonFromSkin(m_hWnd, card, &kCheckAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkFlag, true,
                       false, nullptr, kCheckAt.x, kCheckAt.y, kIdCheck);
    LoadButtonFromSkin(m_hWnd, card, &kGroupCheckAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkGroup,
                       true, false, nullptr, kGroupCheckAt.x, kGroupCheckAt.y, kIdGroupCheck);
    // The mode buttons show the chosen mode pressed.
    LoadButtonFromSkin(m_hWnd, card, &kColourModeAt, L"btn_nr.png", L"btn_nr.png", L"btn_ov.png", m_btnColourMode, true,
                       false, UiText.tc_kb(5).c_str(), kColourModeAt.x, kColourModeAt.y, kIdColourMode);
    LoadButtonFromSkin(m_hWnd, card, &kKeyModeAt, L"btn_nr.png", L"btn_nr.png", L"btn_ov.png", m_btnKeyMode, true,
                       false, UiText.tc_kb(2).c_str(), kKeyModeAt.x, kKeyModeAt.y, kIdKeyMode);
    // The mode buttons start from m_bKeyMode, so a page made in key mode shows the key mode button
    // pressed.
    m_btnColourMode.SetChecked(!m_bKeyMode);
    m_btnKeyMode.SetChecked(m_bKeyMode);
    // Left and right: the arrow buttons of the skin, turned by their places (left first).
    LoadButtonFromSkin(m_hWnd, card, &kLeftAt, L"up_nr.png", L"up_dn.png", L"up_dn.png", m_btnLeft, true, false,
                       nullptr, kLeftAt.x, kLeftAt.y, kIdLeft);
    LoadButtonFromSkin(m_hWnd, card, &kRightAt, L"down_nr.png", L"down_dn.png", L"down_dn.png", m_btnRight, true, false,
                       nullptr, kRightAt.x, kRightAt.y, kIdRight);
    for (CWnd* control : std::initializer_list<CWnd*>{&m_chkFlag, &m_chkGroup, &m_btnColourMode, &m_btnKeyMode,
                                                      &m_btnLeft, &m_btnRight})
        Own(*control);
    UseCheckBox(m_chkFlag, kIdCheck);
    UseDirectionPair(m_btnLeft, kIdLeft, m_btnRight, kIdRight);
    SetTooltips();
    m_rcFirstLabel = m_rcSecondLabel = RECT{};
    // Both sliders start in the first two rows. ShowControls later moves them through PlaceRows to
    // the rows the effect needs.
    PlaceSlider(m_sldFirst, kRowsTop);
    PlaceSlider(m_sldSecond, kRowsTop + kSliderRowHeight);
    // The effect colour button gets index 0 and the paint and fill buttons the two indexes that
    // OnColourChosen tells apart.
    for (auto [button, rect, index] :
         {std::tuple{&m_btnEffectColour, kEffectSwatch, 0}, std::tuple{&m_btnPaint, kPaintSwatch, kPaintButton},
          std::tuple{&m_btnFill, kFillSwatch, kFillButton}}) {
        button->m_nIndex = index;
        button->m_nOpenMode = CColorBtnDlg::kOpenOnPress;
        // The button is switched on only when its window was created.
        if (button->Create(m_hWnd, rect)) button->SetOn(true);
        Own(*button);
    }
    m_btnPaint.SetColor(m_clrPaint);
    // The lists are filled last, once their windows exist.
    FillLists();
}

void CLedKbDlg_AlderStd::SetTooltips() {
    if (m_chkFlag.IsWindow()) m_chkFlag.SetTooltip(UiText.tc_colourful.c_str());
    if (m_chkGroup.IsWindow()) m_chkGroup.SetTooltip(UiText.tc_lock_group.c_str());
}

// The label takes the 18 pixels at the row's top and the track starts 20 below it. For top 92 the
// label spans 92 to 110 and the track 112 to 130. A slider already on that track returns at once,
// so nothing is rebuilt.
void CLedKbDlg_AlderStd::PlaceSlider(CPngSliderBar& slider, int top) {
    const bool first = &slider == &m_sldFirst;
    (first ? m_rcFirstLabel : m_rcSecondLabel) = RECT{kLeft, top, kTrackRight, top + kLabelHeight};
    const RECT track{kTrackLeft, top + kTrackTop, kTrackRight, top + kTrackTop + kTrackHeight};
    if (slider.IsWindow()) {
        if (slider.GetRectInParent().top == track.top) return;
        // The track is composed over the backdrop under it: a slider in another row is made anew there.
        const int value = slider.m_thumb.GetValue();
        slider.DestroyWindow();
        MakeSlider(slider, track);
        if (slider.IsWindow()) slider.m_thumb.SetPos(value, false);
        return;
    }
    MakeSlider(slider, track);
}

void CLedKbDlg_AlderStd::MakeSlider(CPngSliderBar& slider, const RECT& track) {
    const bool first = &slider == &m_sldFirst;
    // The slider's top step comes from SpeedNum or BriNum, kept within 1 to 16. A count of 0 gives
    // a one-step slider (1 to 1) and 20 gives 1 to 16.
    const int highest = std::clamp(first ? gVar.kb.SpeedNum : gVar.kb.BriNum, 1, 16);
    MakeLevelSlider(slider, track, first ? kIdFirst : kIdSecond, 1, highest, true);
}

void CLedKbDlg_AlderStd::PlaceRows(bool first, bool second, bool direction, bool check, bool colour) {
    int top = kRowsTop;
    if (first) {
        PlaceSlider(m_sldFirst, top);
        top += kSliderRowHeight;
    }
    if (second) {
        PlaceSlider(m_sldSecond, top);
        top += kSliderRowHeight;
    }
    // Direction buttons and check box share one row, so either of them reserves it.
    if (direction || check) {
        MoveControl(m_btnLeft, kLeftAt.x, top);
        MoveControl(m_btnRight, kRightAt.x, top);
        MoveControl(m_chkFlag, kCheckAt.x, top + kCheckDown);
        // This label rect is kept for PaintScreen, which names the direction beside the buttons.
        m_rcDirectionLabel = RECT{kDirectionLabelLeft, top, kDirectionLabelRight, top + kDirectionLabelHeight};
        top += kDirectionRowHeight;
    }
    // The colour swatch goes to the running top, directly under whatever rows are shown.
    if (colour) MoveControl(m_btnEffectColour, kEffectSwatch.left, top);
}

void CLedKbDlg_AlderStd::FillLists() {
    // The list holds KbEffectCount() + 1 effects but never more than kKbEffectCount.
    // LoadFromProfile accepts a stored effect only within this same count.
    const int count = std::min(KbEffectCount() + 1, kKbEffectCount);
    FillEffectList(m_cmbEffect, OfferedEffects(count, static_cast<uint32_t>(gVar.kb.LedMask)),
                   [](int i) { return UiText.tc_kb_led(i + 1); });
    // Group entries are numbered from 1: group 0 shows the group text followed by 1.
    const int groups = std::clamp(gVar.kb.GaoshouGroupNum, 1, kMaxGroup + 1);
    FillEffectList(m_cmbGroup, OfferedEffects(groups, 0), [](int g) {
        wchar_t text[40];
        swprintf(text, 40, L"%ls %d", UiText.tc_kb_led(14).c_str(), g + 1);
        return std::wstring(text);
    });
    std::vector<int> gestures;
    // No gestures are offered unless ShowGest is set, and then only gestures with a non-zero
    // FunID. Each entry's id is the gesture's index.
    for (int g = 0; g < kKbGestureCount && gVar.kb.ShowGest; ++g)
        if (gVar.kb.GestKey[g].FunID != 0) gestures.push_back(g);
    FillEffectList(m_cmbGesture, gestures, [](int g) { return UiText.tc_gesture + L" " + std::to_wstring(g + 1); });
    // The list names what it holds; a chosen gesture goes to the picker, so no choice stays shown.
    if (m_cmbGesture.IsWindow()) m_cmbGesture.SetCaption(UiText.tc_gestures.c_str(), m_cmbGesture.m_nTextOffset);
}

void CLedKbDlg_AlderStd::RefreshTexts() {
    FillLists();
    if (m_btnColourMode.IsWindow()) m_btnColourMode.SetCaption(UiText.tc_kb(5).c_str(), 0);
    if (m_btnKeyMode.IsWindow()) m_btnKeyMode.SetCaption(UiText.tc_kb(2).c_str(), 0);
    SetTooltips();
    // After refilling, the shown effect (if there is one) and the group are selected again.
    if (m_nEffect >= 0) m_cmbEffect.SelectId(m_nEffect);
    m_cmbGroup.SelectId(m_nGroup);
    Invalidate();
}

CKBColorDlg* CLedKbDlg_AlderStd::ColourPage() const {
    // The result is null when the slot holds no CKBColorDlg, and every caller checks for that.
    return dynamic_cast<CKBColorDlg*>(m_host.PageAt(kSlotKeyboardColour));
}

bool CLedKbDlg_AlderStd::IsCustom() const {
    // The per-key colour effect is the effect whose index equals GaoshouIndex.
    return m_nEffect == gVar.kb.GaoshouIndex;
}

bool CLedKbDlg_AlderStd::GroupEditable() const {
    // The range is inclusive at both ends. With CustomGp {3, 8}, groups 3 and 8 are editable and 9
    // is not.
    return m_nGroup >= gVar.kb.CustomGp[0] && m_nGroup <= gVar.kb.CustomGp[1];
}

KbEffect* CLedKbDlg_AlderStd::EntryOf(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    // Before any effect is shown m_nEffect is -1, so no entry is returned.
    if (!profile || m_nEffect < 0 || m_nEffect >= kKbEffectCount) return nullptr;
    return &profile->kbEffects[m_nEffect];
}

void CLedKbDlg_AlderStd::LoadFromProfile(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    if (!profile) return;
    const int effect = profile->kbCurEffect;
    // An effect outside the offered range leaves the page as it was, and m_bLoaded stays
    // unchanged.
    if (effect < 0 || effect >= std::min(KbEffectCount() + 1, kKbEffectCount)) return;
    // The bad group is also reset in the profile itself, not only on the page.
    if (profile->kbCustomGroup > kMaxGroup) {
        WriteLog(L"Get wrong nCurGameGroup value");
        profile->kbCustomGroup = 0;
    }
    m_nGroup = profile->kbCustomGroup;
    m_cmbGroup.SelectId(m_nGroup);
    m_cmbEffect.SelectId(effect);
    // m_bLoaded gates SendPreview and the reshow in SetPictureMode, so nothing is previewed before
    // a profile has been loaded.
    m_bLoaded = true;
    // A profile is shown with its lighting: the picture goes to colour mode.
    SetPictureMode(true, false);
    ShowEffect(effect);
}

bool CLedKbDlg_AlderStd::GroupPanelShown() const {
    return m_btnPaint.IsWindow() && m_btnPaint.IsWindowVisible();
}

void CLedKbDlg_AlderStd::SetPictureMode(bool colourMode, bool reshow) {
    m_bKeyMode = !colourMode;
    m_btnColourMode.SetChecked(colourMode);
    m_btnKeyMode.SetChecked(!colourMode);
    ShowControls();
    // Sent, not posted: the switch clears the picture's colours, which the effect then shows again in
    // colour mode (key mode shows the keys' marks on a clear picture).
    ::SendMessageW(m_host.Window(), kMsgKeyboardColourMode, colourMode ? 1 : 0, 0);
    // The effect is shown again only when returning to colour mode with a loaded effect, because
    // the switch cleared the picture.
    if (reshow && colourMode && m_bLoaded && m_nEffect >= 0) ShowEffect(m_nEffect);
    Invalidate();
}

void CLedKbDlg_AlderStd::ShowControls() {
    const bool custom = IsCustom();
    const bool lighting = !m_bKeyMode && m_nEffect >= 0;
    // The clamp keeps an unset effect (-1) reading option 0. lighting is false then, so none of
    // its flags show a row.
    const KbEffectOpt& opt = gVar.kb.LedOpt[std::clamp(m_nEffect, 0, kKbEffectCount - 1)];
    // Checking the group check box hides the group's extra panel (the paint and fill-all colours).
    const bool panel = custom && GroupEditable() && !m_chkGroup.GetChecked();
    // flags[0] to flags[4] select the first slider, second slider, direction, check box and colour
    // rows. The per-key effect shows none of them, only the group controls.
    const bool first = lighting && !custom && opt.flags[0], second = lighting && !custom && opt.flags[1];
    const bool direction = lighting && !custom && opt.flags[2], check = lighting && !custom && opt.flags[3];
    const bool colour = lighting && !custom && opt.flags[4];
    PlaceRows(first, second, direction, check, colour);
    ShowControl(m_cmbEffect, !m_bKeyMode);
    // An empty gesture list stays hidden even in key mode.
    ShowControl(m_cmbGesture, m_bKeyMode && m_cmbGesture.Items().m_nCount > 0);
    ShowControl(m_sldFirst, first);
    ShowControl(m_sldSecond, second);
    ShowControl(m_btnLeft, direction);
    ShowControl(m_btnRight, direction);
    ShowControl(m_chkFlag, check);
    ShowControl(m_btnEffectColour, colour);
    ShowControl(m_cmbGroup, lighting && custom);
    ShowControl(m_chkGroup, lighting && custom);
    ShowControl(m_btnPaint, lighting && panel);
    ShowControl(m_btnFill, lighting && panel);
}

void CLedKbDlg_AlderStd::ShowEffect(int effect) {
    // m_nEffect is set first so IsCustom, ShowControls and EntryOf all see the new effect.
    m_nEffect = effect;
    const bool custom = IsCustom();
    ShowControls();
    if (const KbEffect* entry = EntryOf(nullptr)) {
        // The sliders hold fewer steps than the effect levels may (1 to 16): they show a level beyond them
        // at their end, and the level stays as stored until the user sets its slider.
        m_nFirstLevel = static_cast<int>(entry->level1);
        m_nSecondLevel = static_cast<int>(entry->level2);
        if (m_sldFirst.IsWindow()) m_sldFirst.m_thumb.SetPos(m_nFirstLevel, false);
        if (m_sldSecond.IsWindow()) m_sldSecond.m_thumb.SetPos(m_nSecondLevel, false);
        m_chkFlag.SetChecked(entry->colourful != 0);
        // A stored direction of 1 presses the left button. Any other value presses the right one.
        m_btnLeft.SetChecked(entry->direction == 1);
        m_btnRight.SetChecked(entry->direction != 1);
        // colourIndex wraps by kEffectColours, so an out-of-range index still picks one of the
        // stored colours.
        m_clrEffect = entry->colours[(entry->colourIndex) % kEffectColours];
        if (m_btnEffectColour.IsWindow()) m_btnEffectColour.SetColor(m_clrEffect);
    }
    if (CKBColorDlg* colours = ColourPage()) {
        // The per-key effect stops the running preview and shows the group's key colours, and
        // allows selection only for an editable group. Any other effect clears every entry,
        // forbids selection and starts its own preview.
        if (custom) {
            colours->StopPreview();
            LoadGroupColours();
            colours->AllowSelection(GroupEditable());
        } else {
            for (int i = 0; i < CKBColorDlg::kEntries; ++i)
                colours->SetKeyColour(i, 0);
            colours->AllowSelection(false);
            SendPreview();
        }
    }
    Invalidate();
}

void CLedKbDlg_AlderStd::LoadGroupColours() {
    CKBColorDlg* colours = ColourPage();
    const ProfileRecord* profile = m_host.CurrentProfile();
    if (!colours || !profile || m_nGroup < 0 || m_nGroup >= kKbColourGroupSlots) return;
    // Each key i reaches its colour through defKEY[i].LedIndex in the group's row. A key whose LED
    // index is out of range shows 0 (unlit).
    const int keys = std::min(colours->KeyCount(), kKbKeyCount);
    for (int i = 0; i < keys; ++i) {
        const int led = gVar.kb.defKEY[i].LedIndex;
        colours->SetKeyColour(i, led >= 0 && led < kKbColoursPerGroup ? profile->kbKeyColours[m_nGroup][led] : 0);
    }
}

void CLedKbDlg_AlderStd::SendPreview() {
    CKBColorDlg* colours = ColourPage();
    if (!colours || !m_bLoaded || IsCustom()) return;
    // The default block has code 0, so the preview stays unlit unless the effect is filled in
    // below.
    KbPreviewBlock block;
    const bool shown = (gVar.kb.ShowEffect >> m_nEffect) & 1;
    const int second = m_nSecondLevel;
    // Bit m_nEffect of ShowEffect must be set. For example, with ShowEffect 0b101, effect 1 reads
    // bit 0 and stays unlit. A second level of 1 or less also stays unlit while MinLightEffectOFF
    // is set.
    if (shown && !(second <= 1 && gVar.kb.MinLightEffectOFF)) {
        block.code = gVar.kb.LedOpt[m_nEffect].code;
        block.first = m_nFirstLevel;
        block.second = second;
        block.direction = m_btnLeft.GetChecked() ? 1 : 2;
        block.colourful = m_chkFlag.GetChecked();
        block.colour = m_clrEffect;
        block.respireType = gVar.kb.RespireType;
        block.paomaType = gVar.kb.PaomaType;
        block.layout = gVar.kb.KbLayout;
    }
    colours->SetPreviewEffect(block);
}

void CLedKbDlg_AlderStd::SaveToProfile(ProfileRecord* record) {
    ProfileRecord* profile = RecordOf(record);
    KbEffect* entry = EntryOf(record);
    if (!profile || !entry) return;
    profile->kbCurEffect = m_nEffect;
    entry->level1 = static_cast<uint32_t>(m_nFirstLevel);
    entry->level2 = static_cast<uint32_t>(m_nSecondLevel);
    // The direction is written only for effects that offer one (flags[2]). Other entries keep
    // their stored direction.
    if (gVar.kb.LedOpt[m_nEffect].flags[2]) entry->direction = m_btnLeft.GetChecked() ? 1 : 2;
    entry->colourful = m_chkFlag.GetChecked() ? 1 : 0;
    // The per-key effect has no effect colour of its own, so its entry's colour is left unchanged.
    if (!IsCustom()) entry->colours[entry->colourIndex % kEffectColours] = m_clrEffect;
    // A checked group box stores 0 and an unchecked one stores 1.
    profile->kbGroupSwitchOff = m_chkGroup.GetChecked() ? 0 : 1;
    if (m_nGroup > kMaxGroup) {
        WriteLog(L"Get wrong nCurGameGroup value");
        m_nGroup = 0;
    }
    profile->kbCustomGroup = static_cast<uint16_t>(m_nGroup);
    if (!IsCustom()) return;
    CKBColorDlg* colours = ColourPage();
    if (!colours) return;
    const int keys = std::min(colours->KeyCount(), kKbKeyCount);
    for (int i = 0; i < keys; ++i) {
        const int led = gVar.kb.defKEY[i].LedIndex;
        // Keys with FunID 0 or an out-of-range LED index are skipped, so their stored colours
        // stay.
        if (gVar.kb.defKEY[i].FunID == 0 || led < 0 || led >= kKbColoursPerGroup) continue;
        profile->kbKeyColours[m_nGroup][led] = colours->Entry(i).colour;
    }
}

void CLedKbDlg_AlderStd::Edited(DWORD flags) {
    Changed(flags);
    ::SetFocus(m_host.Window());
}

void CLedKbDlg_AlderStd::TakeSliderLevel(UINT id, int value) {
    (id == kIdFirst ? m_nFirstLevel : m_nSecondLevel) = value;
}

void CLedKbDlg_AlderStd::OnSliderSet(UINT id, int value) {
    TakeSliderLevel(id, value);
    Edited(kApplyGeneral);
}

void CLedKbDlg_AlderStd::OnToggled(UINT id) {
    // A direction is applied with the effect flags, the check box with the lighting flags.
    Edited(id == kIdCheck ? kApplyGeneral : kFlagsEffect);
}

void CLedKbDlg_AlderStd::OnKeyClick(int key) {
    CKBColorDlg* colours = ColourPage();
    // Keys are painted only for the per-key effect with an editable group and a key index within
    // the colour page.
    if (!colours || !IsCustom() || !GroupEditable() || key < 0 || key >= colours->KeyCount()) return;
    // A coloured key is cleared, any other takes the paint colour.
    colours->SetKeyColour(key, colours->Entry(key).colour ? 0 : m_clrPaint);
    Edited(kFlagsKeyColours);
}

void CLedKbDlg_AlderStd::OnKeysBanded() {
    CKBColorDlg* colours = ColourPage();
    if (!colours || !IsCustom() || !GroupEditable()) return;
    bool any = false;
    for (int16_t key : colours->SelectedKeys()) {
        // A negative entry ends the selection list.
        if (key < 0) break;
        colours->SetKeyColour(key, m_clrPaint);
        any = true;
    }
    // Applied only when at least one key was painted.
    if (any) Edited(kFlagsKeyColours);
}

void CLedKbDlg_AlderStd::OnColourChosen(int button, COLORREF colour) {
    // Only the low 24 bits are kept; the top byte is dropped.
    colour &= 0xFFFFFF;
    // Outside the per-key effect, any button's colour becomes the effect colour.
    if (!IsCustom()) {
        m_clrEffect = colour;
        m_btnEffectColour.SetColor(colour);
        Edited(kFlagsEffect);
        return;
    }
    if (button == kPaintButton) {
        // Changing the paint colour only changes the brush: nothing is applied until a key is
        // painted with it.
        m_clrPaint = colour;
        m_btnPaint.SetColor(colour);
    } else if (button == kFillButton) {
        m_btnFill.SetColor(colour);
        // Black marks the fill button as empty, and filling with black leaves every key unlit.
        m_btnFill.SetEmpty(colour == 0);
        if (CKBColorDlg* colours = ColourPage())
            for (int i = 0; i < std::min(colours->KeyCount(), kKbKeyCount); ++i)
                colours->SetKeyColour(i, colour);
        Edited(kFlagsEffect);
    }
}

LRESULT CLedKbDlg_AlderStd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Key clicks and bands are answered here and not passed to the base.
    case kMsgKeyboardKeyClick:
        OnKeyClick(static_cast<int>(wParam));
        return 0;
    case kMsgKeyboardKeysBanded:
        OnKeysBanded();
        return 0;
    case kMsgSliderChanging:
        // The label follows a dragged thumb (the base repaints it).
        if (lParam == kIdFirst || lParam == kIdSecond)
            TakeSliderLevel(static_cast<UINT>(lParam), static_cast<int>(wParam));
        break;
    default:
        break;
    }
    return CLedDlg::WindowProc(msg, wParam, lParam);
}

BOOL CLedKbDlg_AlderStd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only button clicks are handled here; every other notification goes to the base.
    if (HIWORD(wParam) != BN_CLICKED) return CLedDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEffect: {
        const int effect = m_cmbEffect.m_nValue;
        if (effect < 0 || effect >= kKbEffectCount) return TRUE;
        if (ProfileRecord* profile = m_host.CurrentProfile())
            if (m_nGroup >= 0 && m_nGroup < kKbColourGroupFlags) profile->kbGroupFlags[m_nGroup] = 1;
        // The per-key colour effect paints clicked keys: the picture must be in colour mode for it.
        ShowEffect(effect);
        if (IsCustom() && m_bKeyMode) SetPictureMode(true);
        // The per-key effect with an editable group is applied with the effect flags; every other
        // choice is applied with the general flags only.
        Edited(effect == gVar.kb.GaoshouIndex && GroupEditable() ? kFlagsEffect : kApplyGeneral);
        return TRUE;
    }
    case kIdGroup: {
        const int group = m_cmbGroup.m_nValue;
        if (group < 0 || group > kMaxGroup) return TRUE;
        m_nGroup = group;
        if (ProfileRecord* profile = m_host.CurrentProfile()) profile->kbCustomGroup = static_cast<uint16_t>(group);
        LoadGroupColours();
        if (CKBColorDlg* colours = ColourPage()) colours->AllowSelection(GroupEditable());
        ShowControls();
        Edited(GroupEditable() ? kFlagsKeyColours : kApplyGeneral);
        return TRUE;
    }
    case kIdGroupCheck:
        // The box toggles its own check, and ShowControls then hides or shows the paint and fill
        // panel.
        m_chkGroup.SetChecked(!m_chkGroup.GetChecked());
        ShowControls();
        Edited(kApplyGeneral);
        return TRUE;
    case kIdGesture: {
        const int gesture = m_cmbGesture.m_nValue;
        // The choice is cleared at once so the list shows its caption again for the next choice.
        m_cmbGesture.SelectIndex(-1);
        m_cmbGesture.SetCaption(UiText.tc_gestures.c_str(), m_cmbGesture.m_nTextOffset);
        // In key mode the main window answers 1153 with the key function picker for that key index.
        if (gesture >= 0 && gesture < kKbGestureCount)
            ::PostMessageW(m_host.Window(), kMsgKeyboardKeyClick, static_cast<WPARAM>(kGestureKeyIndex + gesture), 0);
        return TRUE;
    }
    case kIdColourMode:
    case kIdKeyMode:
        SetPictureMode(LOWORD(wParam) == kIdColourMode);
        ::SetFocus(m_host.Window());
        return TRUE;
    default:
        return CLedDlg::OnCommand(wParam, lParam);
    }
}

void CLedKbDlg_AlderStd::PaintScreen(HDC screen, const RECT& client) {
    CLedDlg::PaintScreen(screen, client);
    // Key mode shows only the hint over the picture.
    if (m_bKeyMode) {
        DrawParagraph(screen, UiText.tc_kb_keyhint, kKeyModeHint);
        return;
    }
    if (IsCustom()) {
        // The paint and fill-all colours are named beside their squares.
        for (const CColorBtnDlg* swatch : {&m_btnPaint, &m_btnFill}) {
            if (!swatch->IsWindow() || !swatch->IsWindowVisible()) continue;
            const RECT at = swatch->GetRectInParent();
            DrawLabel(screen, swatch == &m_btnPaint ? UiText.tc_paint_colour : UiText.tc_fill_all,
                      RECT{at.right + kSwatchLabelGap, at.top, kLabelRight, at.bottom});
        }
        return;
    }
    // The slider labels show the member levels, which follow a dragged thumb through
    // TakeSliderLevel.
    if (m_sldFirst.IsWindowVisible())
        DrawSliderLabel(screen, UiText.tc_speed, std::to_wstring(m_nFirstLevel), m_rcFirstLabel);
    if (m_sldSecond.IsWindowVisible())
        DrawSliderLabel(screen, UiText.tc_brightness, std::to_wstring(m_nSecondLevel), m_rcSecondLabel);
    if (m_btnLeft.IsWindowVisible()) DrawLabel(screen, UiText.tc_direct, m_rcDirectionLabel);
    else if (m_chkFlag.IsWindowVisible()) {
        // Without the direction buttons the check box stands alone in its row: its name goes before it.
        const RECT at = m_chkFlag.GetRectInParent();
        DrawLabel(screen, UiText.tc_colourful, RECT{kLeft, at.top, at.left - kSwatchLabelGap, at.bottom}, DT_RIGHT);
    }
}
