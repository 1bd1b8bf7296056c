/*
 * Implements the shared lighting-page behaviour. Creation runs in a fixed order: place the window,
 * take a clone of the host's tinted panel as backdrop, then make the controls. ReloadSkin destroys
 * every owned control and colour row, clears the slider-id list and rebuilds from the current
 * profile. A control change goes through Changed: store into the current profile, send the
 * preview, repaint, then ask the host to apply. WindowProc passes slider messages only for ids
 * registered by MakeLevelSlider, and gives colour-button messages to the first row whose index
 * range holds the index. OnCommand turns BN_CLICKED on the named check box or direction pair into
 * Toggle.
 */
#include "ui/pages/common/LedDlg.h"

#include <algorithm>
#include <cwchar>

#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ColorBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/host/MainWindowLayout.h"

namespace {
constexpr int kBrightnessLabels[5] = {0, 0x25, 0x50, 0x75, 0x100}; // printed with "%x"
} // namespace

bool CLedDlg::CreatePage() {
    m_dragVariant = DragVariant::KeyboardPage;
    return Create(m_host.Window());
}

BOOL CLedDlg::OnInitDialog() {
    // The backdrop must exist before CreateControls, because MakeLevelSlider and MakeEffectList
    // read Backdrop() when they make their controls.
    Place();
    TakeBackdrop(m_host.Background());
    CreateControls();
    return TRUE;
}

void CLedDlg::Place() {
    const RECT& panel = m_host.Layout().leftPanel;
    SetWindowPos(m_hWnd, nullptr, panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLedDlg::TakeBackdrop(const SkinImage*) {
    // The parameter is ignored and the backdrop is a clone of the host's tinted panel. When the
    // host has none, the previous backdrop stays.
    if (const SkinImage* tinted = m_host.TintedPanel()) m_imgBackground = tinted->Clone();
}

void CLedDlg::LoadSkin(const SkinImage* mainBackground) {
    TakeBackdrop(mainBackground);
    ReloadSkin();
}

void CLedDlg::ReloadSkin() {
    // The old windows go first and the owned, row and slider-id lists are emptied, so
    // CreateControls fills them from scratch. LoadFromProfile(nullptr) then sets the new controls
    // from the current profile.
    DestroyOwned();
    CreateControls();
    LoadFromProfile(nullptr);
    Invalidate();
}

void CLedDlg::Own(CWnd& control) {
    // A linear search keeps each control listed once, so a control made anew is destroyed only
    // once.
    if (std::find(m_owned.begin(), m_owned.end(), &control) == m_owned.end()) m_owned.push_back(&control);
}

void CLedDlg::MoveControl(CWnd& control, int x, int y) {
    if (!control.IsWindow()) return;
    const RECT now = control.GetRectInParent();
    // Nothing happens when the control is already at (x, y), so its backdrop is not reset
    // needlessly.
    if (now.left == x && now.top == y) return;
    // Width and height are kept: a control at (10,20,60,40) moved to (100,50) ends at
    // (100,50,150,70).
    const RECT to{x, y, x + now.right - now.left, y + now.bottom - now.top};
    control.MoveWindow(to);
    if (auto* button = dynamic_cast<CPngBtn*>(&control))
        button->SetBackdrop(Backdrop(), to.left, to.top, to.right, to.bottom);
}

void CLedDlg::DestroyOwned() {
    for (CWnd* control : m_owned)
        if (control->IsWindow()) control->DestroyWindow();
    // Rows are not in m_owned, so they are torn down through their own Destroy.
    for (CLedColourRow* row : m_rows)
        row->Destroy();
    m_owned.clear();
    m_rows.clear();
    m_sliderIds.clear();
}

std::vector<int> CLedDlg::OfferedEffects(int count, uint32_t hiddenMask) {
    std::vector<int> effects;
    // The mask covers only effects 0 to 31; effects 32 and above are always offered. Example:
    // count 5 and hiddenMask 0b00110 give {0, 3, 4}.
    for (int i = 0; i < count; ++i)
        if (i >= 32 || !((hiddenMask >> i) & 1)) effects.push_back(i);
    return effects;
}

std::wstring CLedDlg::BrightnessText(int value) {
    wchar_t text[16];
    // A value outside 0 to 4 prints as "0 %". Otherwise the hex table entry prints its digits, so
    // 3 gives 0x75, printed as "75"; "%%" adds the percent sign.
    swprintf(text, 16, L"%x %%", value >= 0 && value <= 4 ? kBrightnessLabels[value] : 0);
    return text;
}

ProfileRecord* CLedDlg::RecordOf(ProfileRecord* record) const {
    return record ? record : m_host.CurrentProfile();
}

void CLedDlg::Changed(DWORD flags) {
    // Storing, previewing and repainting always happen; the apply request is only sent when a
    // current profile exists.
    SaveToProfile(nullptr);
    SendPreview();
    Invalidate();
    if (m_host.CurrentProfile()) RequestLightingApply(flags);
}

void CLedDlg::RequestLightingApply(DWORD flags) {
    m_host.RequestApply(m_device, flags);
}

void CLedDlg::OnSliderSet(UINT, int) {
    Changed();
}

int CLedDlg::ColoursKeptOn(const CLedColourRow&) const {
    // By default at least one colour of every row must stay on; pages can override this per row.
    return 1;
}

void CLedDlg::OnColourSwitch(int index, bool on) {
    for (CLedColourRow* row : m_rows) {
        if (!row->Owns(index)) continue;
        // Only the first row that owns the index handles it. A refused switch changes nothing and
        // triggers no store or apply, and an index no row owns is ignored.
        if (row->Switch(index, on, ColoursKeptOn(*row))) Changed();
        return;
    }
}

void CLedDlg::OnColourChosen(int index, COLORREF colour) {
    for (CLedColourRow* row : m_rows) {
        if (!row->Owns(index)) continue;
        row->Choose(index, colour);
        Changed();
        return;
    }
}

void CLedDlg::UseCheckBox(CPngBtn& check, UINT id) {
    m_pCheck = &check;
    m_nCheckId = id;
}

void CLedDlg::UseDirectionPair(CPngBtn& first, UINT firstId, CPngBtn& second, UINT secondId) {
    m_pDirection[0] = &first;
    m_pDirection[1] = &second;
    m_nDirectionIds[0] = firstId;
    m_nDirectionIds[1] = secondId;
}

void CLedDlg::OnToggled(UINT) {
    Changed();
}

bool CLedDlg::Toggle(UINT id) {
    if (m_pCheck && id == m_nCheckId) {
        m_pCheck->SetChecked(!m_pCheck->GetChecked());
    } else if (m_pDirection[0] && (id == m_nDirectionIds[0] || id == m_nDirectionIds[1])) {
        // The clicked button ends checked and the other unchecked; clicking the already pressed
        // one leaves it pressed.
        m_pDirection[0]->SetChecked(id == m_nDirectionIds[0]);
        m_pDirection[1]->SetChecked(id != m_nDirectionIds[0]);
    } else {
        // Ids that are not the page's toggles return false, so OnCommand hands the click to the
        // base class.
        return false;
    }
    OnToggled(id);
    return true;
}

BOOL CLedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && Toggle(LOWORD(wParam))) return TRUE;
    return CMainPage::OnCommand(wParam, lParam);
}

bool CLedDlg::MakeLevelSlider(CPngSliderBar& slider, const RECT& track, UINT id, int minimum, int maximum, bool live) {
    SkinImagePtr picture = LoadSkinImage(L"slider2.png");
    SliderLayout layout;
    layout.rect = track;
    layout.id = id;
    layout.minimum = minimum;
    layout.maximum = maximum;
    layout.backdrop = Backdrop();
    layout.live = live;
    // When making fails, the slider is neither owned nor registered, so WindowProc does not handle
    // its messages.
    if (!MakeEvenSlider(m_hWnd, slider, picture.get(), layout)) return false;
    Own(slider);
    // Registering the id makes kMsgSliderSet and kMsgSliderChanging from this slider reach the
    // page; a slider remade with the same id is listed once.
    if (!IsOwnSlider(id)) m_sliderIds.push_back(id);
    return true;
}

bool CLedDlg::MakeEffectList(CComboBtn& list, POINT at, UINT id) {
    const bool made =
        LoadButtonFromSkinPart(m_hWnd, Backdrop(), &at, L"combo2_nr.png", L"combo2_ov.png", L"combo2_nr.png", list,
                               false, false, nullptr, at.x, at.y, nullptr, false, nullptr, id) != 0;
    // The list is owned whether or not it was made; DestroyOwned checks IsWindow before destroying
    // it.
    Own(list);
    if (made) {
        // The caption keeps clear of the arrow at the right end (a square as tall as the list): a long effect
        // name ("Rotierender Regenbogen") ends in an ellipsis instead of running into it.
        const RECT client = list.GetClientRect();
        // For a client area of 120 by 20, the text rect is (0,0,100,20).
        const RECT text{0, 0, client.right - client.bottom, client.bottom};
        list.SetTextRect(&text);
    }
    return made;
}

void CLedDlg::FillEffectList(CComboBtn& list, const std::vector<int>& effects,
                             const std::function<std::wstring(int)>& name) {
    if (!list.IsWindow()) return;
    // Existing entries are removed first, so refilling after a language change does not duplicate
    // them.
    list.Items().RemoveAll();
    for (int effect : effects)
        list.AddItem(effect, name(effect).c_str());
}

void CLedDlg::DrawSliderLabel(HDC dc, const std::wstring& caption, const std::wstring& value, const RECT& rect) {
    DrawLabel(dc, caption, rect);
    // Both labels use the same rect: the caption at the default left alignment, the value
    // right-aligned.
    DrawLabel(dc, value, rect, DT_RIGHT);
}

bool CLedDlg::IsOwnSlider(UINT id) const {
    return std::find(m_sliderIds.begin(), m_sliderIds.end(), id) != m_sliderIds.end();
}

LRESULT CLedDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgSliderSet:
        // lParam carries the slider's id and wParam its value; messages from sliders not made here
        // fall through to the base class.
        if (IsOwnSlider(static_cast<UINT>(lParam))) {
            OnSliderSet(static_cast<UINT>(lParam), static_cast<int>(wParam));
            return 0;
        }
        break;
    case kMsgSliderChanging:
        // The labels follow a dragged thumb.
        if (IsOwnSlider(static_cast<UINT>(lParam))) Invalidate();
        break;
    case kMsgColourToggle:
        // lParam is the button index and a nonzero wParam means on. The message counts as handled
        // even when no row owns the index.
        OnColourSwitch(static_cast<int>(lParam), wParam != 0);
        return 0;
    case kMsgColourChosen:
        OnColourChosen(static_cast<int>(lParam), static_cast<COLORREF>(wParam));
        return 0;
    case WM_SHOWWINDOW:
        // A preview runs only while its page is open: the picture checks again.
        if (CMainPage* picture = m_host.PageAt(m_pictureSlot)) picture->OnHostVisibility();
        break;
    default:
        break;
    }
    return CMainPage::WindowProc(msg, wParam, lParam);
}
