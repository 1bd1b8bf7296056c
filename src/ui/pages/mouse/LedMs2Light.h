#pragma once
// CLedMsDlg_2Light: the lighting tab of the mice with two light zones (family code second byte 3). Each
// zone has its own effect (Static, Breathing, Spectrum, Flow or Off), speed, brightness and seven colours
// (the zone's check box stays hidden: the mouse's two-zone lighting bytes hold no flag). Both zones live in one
// lighting record of the current mouse mode: zone 1 in effect entry 0, zone 2 in entry 1; zone 1's effect in the low
// byte of the mode's current-effect field, zone 2's in its third byte. The controls each effect shows follow the
// configured effect table, as on the other mouse lighting pages. Every change is stored at once, previewed and, with
// ApplyNow, written (flags 2).

#include <string>

#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/LedMsDlg.h"

struct MsEffect;

class CLedMsDlg_2Light : public CLedMsDlg {
public:
    static constexpr int kZones = 2;
    static constexpr int kColourButtons = 7;
    static constexpr int kOffEffect = 4; // the zone's light is off
    // Control ids of zone 1; zone z adds z * kZoneIdStep. Colour buttons of zone z send z * 8 + i.
    static constexpr UINT kIdEffect = 146, kIdCheck = 147, kIdSpeed = 148, kIdBrightness = 149;
    static constexpr UINT kZoneIdStep = 10;
    static constexpr int kZoneColourStep = 8;

    explicit CLedMsDlg_2Light(IPageHost& host);

    using CLedDlg::LoadFromProfile;
    using CLedDlg::SaveToProfile;
    void LoadFromProfile(ProfileRecord* record) override;
    void SaveToProfile(ProfileRecord* record) override;
    void RefreshTexts() override;

    // The speed label of a slider value ("2 S").
    static std::wstring SpeedText(int value);

    // One zone's controls (tests drive them like a user would).
    struct Zone {
        explicit Zone(int index) : colours(kColourButtons, index * kZoneColourStep) {}
        CComboBtn effectList;
        CPngBtn check;
        CPngSliderBar speed;
        CPngSliderBar brightness;
        CLedColourRow colours;
        int effect = -1;
        int top = 0;
        RECT speedLabel{};
        RECT brightnessLabel{};
    };
    Zone& ZoneAt(int zone) { return m_zones[zone]; }

protected:
    void CreateControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;
    void SendPreview() override;
    void OnSliderSet(UINT id, int value) override;
    void OnColourSwitch(int index, bool on) override;
    void OnColourChosen(int index, COLORREF colour) override;

private:
    void FillEffectLists();
    // Shows the controls of the zone's effect, one row under the other from the zone's top.
    void ShowZoneControls(Zone& zone);
    // The zone's controls show what entry `entry` of the mode keeps.
    void ShowZoneEntry(Zone& zone, const MsEffect& entry);

    Zone m_zones[kZones]{Zone{0}, Zone{1}};
    int m_nPreviewZone = 0; // the zone the user changed last is previewed
};
