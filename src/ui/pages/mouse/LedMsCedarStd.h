#pragma once
// CLedMsDlg_CedarStd: the lighting tab of the mice whose family code has second byte 0. It edits the
// current mouse mode's lighting: the effect (drop-down), its speed (1-3) and brightness (1-4) sliders, the
// up/down direction buttons, the check box and up to eight colours, each as the configured effect table
// says it shows. Every change is stored into the profile at once, previewed on the mouse picture and, with
// ApplyNow, written to the mouse (apply flags 2). Colours arrive through the colour buttons' messages:
// 1121 (wParam the colour, lParam the button) and 1086 (wParam 1 on, 0 off).

#include <string>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/LedMsDlg.h"

class CLedMsDlg_CedarStd : public CLedMsDlg {
public:
    static constexpr UINT kIdEffect = 146;
    static constexpr UINT kIdCheck = 147;
    static constexpr UINT kIdSpeed = 148;
    static constexpr UINT kIdBrightness = 149;
    static constexpr UINT kIdUp = 153;
    static constexpr UINT kIdDown = 154;
    static constexpr int kColourButtons = 8;

    explicit CLedMsDlg_CedarStd(IPageHost& host);

    using CLedDlg::LoadFromProfile;
    using CLedDlg::SaveToProfile;
    void LoadFromProfile(ProfileRecord* record) override;
    void SaveToProfile(ProfileRecord* record) override;
    void RefreshTexts() override;

    // The effect names of the drop-down, in effect order (index = effect).
    static std::wstring EffectName(int effect, int effectCount);
    // The preview block of an effect with the page's settings (kind 0 when the effect shows nothing).
    static MousePreviewBlock BuildPreview(int effectCode, int speed, int brightness, bool up,
                                          const std::vector<COLORREF>& colours);

    // The controls (tests drive them like a user would).
    CComboBtn& EffectList() { return m_cmbEffect; }
    CPngSliderBar& SpeedSlider() { return m_sldSpeed; }
    CPngSliderBar& BrightnessSlider() { return m_sldBrightness; }
    CPngBtn& UpButton() { return m_btnUp; }
    CPngBtn& DownButton() { return m_btnDown; }
    CPngBtn& CheckBox() { return m_chkFlag; }
    CColorBtnDlg& ColourButton(int i) { return m_colours.Button(i); }
    int ShownEffect() const { return m_nEffect; }
    COLORREF ColourOf(int button) const { return m_colours.Colour(button); }
    bool ColourOn(int button) const { return m_colours.On(button); }

protected:
    void CreateControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    void SendPreview() override;
    int ColoursKeptOn(const CLedColourRow& row) const override;

private:
    void FillEffectList();
    void ShowEffectControls(int effect);
    // The controls show the settings the profile keeps for the shown effect.
    void ShowEntry(const MouseMode& mode);
    void SetDirection(bool up);
    int ShownColourCount() const;

    CComboBtn m_cmbEffect;
    CPngBtn m_chkFlag;
    CPngBtn m_btnUp;
    CPngBtn m_btnDown;
    CPngSliderBar m_sldSpeed;
    CPngSliderBar m_sldBrightness;
    CLedColourRow m_colours{kColourButtons};
    int m_nEffect = -1;
    // Where the labels of the shown controls are (ShowEffectControls lays them out).
    RECT m_rcSpeedLabel{};
    RECT m_rcBrightnessLabel{};
    RECT m_rcDirectionLabel{};
};
