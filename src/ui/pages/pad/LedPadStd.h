#pragma once
// CLedPadDlg_Std: the pad lighting page in the left panel. It edits the pad part of the profile: the
// effect (0 to 10), its level and speed, the clockwise / anticlockwise direction, the check box and seven
// colours. Every change is stored at once, previewed on the pad picture and, with ApplyNow, written
// (apply flags 2).

#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/common/LedDlg.h"
#include "ui/pages/pad/PadPreview.h"

struct PadEffect;

class CLedPadDlg_Std : public CLedDlg {
public:
    static constexpr UINT kIdEffect = 146, kIdCheck = 147, kIdLevel = 148, kIdSpeed = 149, kIdClockwise = 153,
                          kIdAnticlockwise = 154;
    static constexpr int kColourButtons = 7;
    static constexpr uint32_t kClockwise = 3, kAnticlockwise = 4;

    explicit CLedPadDlg_Std(IPageHost& host);

    using CLedDlg::LoadFromProfile;
    using CLedDlg::SaveToProfile;
    void LoadFromProfile(ProfileRecord* record) override;
    void SaveToProfile(ProfileRecord* record) override;
    void RefreshTexts() override;
    // The preview of an effect with the page's settings.
    static PadPreviewBlock BuildPreview(int effect, int speedValue, int level, bool clockwise,
                                        const std::vector<COLORREF>& colours);

    CComboBtn& EffectList() { return m_cmbEffect; }
    CPngSliderBar& LevelSlider() { return m_sldLevel; }
    CPngSliderBar& SpeedSlider() { return m_sldSpeed; }
    int ShownEffect() const { return m_nEffect; }
    bool ColourOn(int i) const { return m_colours.On(i); }

protected:
    void CreateControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    void SendPreview() override;

private:
    void FillList();
    PadEffect* EntryOf(ProfileRecord* record);
    void ShowEntry();

    CComboBtn m_cmbEffect;
    CPngBtn m_chkFlag;
    CPngBtn m_btnClockwise;
    CPngBtn m_btnAnticlockwise;
    CPngSliderBar m_sldLevel;
    CPngSliderBar m_sldSpeed;
    CLedColourRow m_colours{kColourButtons};
    int m_nEffect = -1;
    bool m_bLoaded = false;
};
