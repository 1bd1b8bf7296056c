#pragma once
// CLedMsDlg_CedarSig: the lighting tab of the mice whose family code has a second byte other than 0 and 3.
// These mice know five effects: 1 Static (brightness), 2 Breathing and 3 Spectrum (speed 4 to 8 seconds),
// 4 Flow (speed 1 to 3 seconds) and 0 Off, listed in that order. The mode's current effect is the effect
// itself and its entry keeps the settings. Mice with second byte 2 take the colours of static and
// breathing (seven colour buttons; the first colour is sent); the others take no colours but, for effects
// 2 to 4, a style kept in the low byte of the entry's extra word with up to two values in its next bytes
// (sliders 150 and 151, shown when the style sends them).
// Every change is stored at once, previewed and, with ApplyNow, written (flags 2).

#include <string>

#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/LedMsDlg.h"

struct MsEffect;

class CLedMsDlg_CedarSig : public CLedMsDlg {
public:
    static constexpr UINT kIdEffect = 146;
    static constexpr UINT kIdSpeed = 148;      // effects 2 and 3: "4S" to "8S"
    static constexpr UINT kIdBrightness = 149; // effect 1
    static constexpr UINT kIdValue1 = 150;     // bits 8 to 15 of the extra word
    static constexpr UINT kIdValue2 = 151;     // bits 16 to 23 of the extra word
    static constexpr UINT kIdFastSpeed = 152;  // effect 4: "1S" to "3S"
    static constexpr int kColourButtons = 7;
    static constexpr int kEffects = 5;

    explicit CLedMsDlg_CedarSig(IPageHost& host);

    using CLedDlg::LoadFromProfile;
    using CLedDlg::SaveToProfile;
    void LoadFromProfile(ProfileRecord* record) override;
    void SaveToProfile(ProfileRecord* record) override;
    void RefreshTexts() override;

    // The effect names of the drop-down (effect 0 is Off).
    static std::wstring EffectName(int effect);
    // The label of slider `id` at `value`.
    static std::wstring SliderText(UINT id, int value);
    // Whether this mouse sends the style values of the extra word (second byte other than 2).
    static bool SendsStyleValues();

    CComboBtn& EffectList() { return m_cmbEffect; }
    CPngSliderBar& Slider(UINT id);
    CLedColourRow& Colours() { return m_colours; }
    int ShownEffect() const { return m_nEffect; }

protected:
    void CreateControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    void SendPreview() override;

private:
    static constexpr int kSliders = 5;
    void FillList();
    // Shows the effect's sliders one row under the other, then its colours.
    void ShowEffectControls(const MsEffect& entry);
    void ShowEntry(const MsEffect& entry);
    // The sliders the effect shows, in page order, given the entry's style.
    static bool SliderShown(UINT id, int effect, uint32_t extra);

    CComboBtn m_cmbEffect;
    CPngSliderBar m_sliders[kSliders]; // ids 148 to 152
    RECT m_rcLabels[kSliders]{};
    CLedColourRow m_colours{kColourButtons};
    int m_nEffect = -1;
};
