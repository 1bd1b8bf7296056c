#pragma once
// CLedKbDlg_AlderStd: the keyboard lighting page in the left panel. It edits the keyboard's lighting part
// of the profile: the effect, its two levels, direction, check box and colour; for the per-key colour
// effect ("GaoshouIndex") the colour group and the keys' colours, painted on the keyboard colour page by
// clicks (kMsgKeyboardKeyClick) and rubber bands (kMsgKeyboardKeysBanded) with the paint colour (colour
// button 272) or all at once (273); beside the group drop-down, the group check box hides those two colours
// (the group's extra panel).
// Every change is stored at once, previewed on the keyboard picture and, with ApplyNow, written.
// Two mode buttons at its foot switch the keyboard picture between colour mode (these controls shown) and
// key mode (controls hidden; a key click on the picture opens the key function picker). Key mode offers
// the configured gestures (ShowGest) in a drop-down: they have no key on the picture, and a chosen one
// opens the key function picker for that gesture the same way.

#include <string>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/common/LedDlg.h"
#include "ui/pages/keyboard/KeyboardPreview.h"

class CKBColorDlg;
struct KbEffect;

class CLedKbDlg_AlderStd : public CLedDlg {
public:
    static constexpr UINT kIdEffect = 146, kIdCheck = 147, kIdFirst = 148, kIdSecond = 149, kIdLeft = 153,
                          kIdRight = 154, kIdGroup = 155, kIdColourMode = 156, kIdKeyMode = 157, kIdGroupCheck = 158,
                          kIdGesture = 159;
    static constexpr int kPaintButton = 272, kFillButton = 273;

    explicit CLedKbDlg_AlderStd(IPageHost& host);

    using CLedDlg::LoadFromProfile;
    using CLedDlg::SaveToProfile;
    void LoadFromProfile(ProfileRecord* record) override;
    void SaveToProfile(ProfileRecord* record) override;
    void RefreshTexts() override;

    CComboBtn& EffectList() { return m_cmbEffect; }
    CComboBtn& GroupList() { return m_cmbGroup; }
    // Key mode: the configured gestures; choosing one asks the main window for its key function (1153).
    CComboBtn& GestureList() { return m_cmbGesture; }
    CPngSliderBar& FirstSlider() { return m_sldFirst; }
    CPngSliderBar& SecondSlider() { return m_sldSecond; }
    CPngBtn& LeftButton() { return m_btnLeft; }
    CPngBtn& RightButton() { return m_btnRight; }
    CPngBtn& ColourModeButton() { return m_btnColourMode; }
    CPngBtn& KeyModeButton() { return m_btnKeyMode; }
    CPngBtn& GroupCheck() { return m_chkGroup; }
    // The paint and fill-all colour buttons: the group's extra panel.
    bool GroupPanelShown() const;
    bool InKeyMode() const { return m_bKeyMode; }
    int ShownEffect() const { return m_nEffect; }
    COLORREF PaintColour() const { return m_clrPaint; }

protected:
    void CreateControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    void SendPreview() override;
    void OnSliderSet(UINT id, int value) override;
    void OnToggled(UINT id) override;
    void OnColourChosen(int button, COLORREF colour) override;

private:
    void FillLists();
    CKBColorDlg* ColourPage() const;
    bool IsCustom() const;
    bool GroupEditable() const;
    void ShowEffect(int effect);
    // Shows exactly the controls the effect and the mode call for.
    void ShowControls();
    // The rows of the effect's controls that are shown, from the top without gaps.
    void PlaceRows(bool first, bool second, bool direction, bool check, bool colour);
    void PlaceSlider(CPngSliderBar& slider, int top);
    // The check boxes' names as tooltips (again after a language change).
    void SetTooltips();
    void MakeSlider(CPngSliderBar& slider, const RECT& track);
    // Colour mode (the lighting controls shown) or key mode; the main window switches the picture
    // (kMsgKeyboardColourMode). With `reshow` the effect is shown again on the cleared picture.
    void SetPictureMode(bool colourMode, bool reshow = true);
    void LoadGroupColours();
    // A change made on the page (stored, previewed, applied with `flags`); the focus then goes back to the
    // main window.
    void Edited(DWORD flags);
    // A level the user set (or is dragging to) on slider `id`.
    void TakeSliderLevel(UINT id, int value);
    void OnKeyClick(int key);
    void OnKeysBanded();
    KbEffect* EntryOf(ProfileRecord* record);

    CComboBtn m_cmbEffect;
    CComboBtn m_cmbGroup;
    CComboBtn m_cmbGesture;
    CPngBtn m_chkFlag;
    CPngBtn m_btnLeft;
    CPngBtn m_btnRight;
    CPngBtn m_btnColourMode;
    CPngBtn m_btnKeyMode;
    CPngBtn m_chkGroup;
    CPngSliderBar m_sldFirst;
    CPngSliderBar m_sldSecond;
    CColorBtnDlg m_btnEffectColour;
    CColorBtnDlg m_btnPaint;
    CColorBtnDlg m_btnFill;
    RECT m_rcFirstLabel{}, m_rcSecondLabel{}, m_rcDirectionLabel{};
    int m_nEffect = -1;
    // The shown effect's two levels: the stored ones until the user sets a slider.
    int m_nFirstLevel = 2, m_nSecondLevel = 4;
    int m_nGroup = 0;
    COLORREF m_clrEffect = 0x0000FF;
    COLORREF m_clrPaint = 0x0000FF;
    bool m_bLoaded = false;
    bool m_bKeyMode = false;
};
