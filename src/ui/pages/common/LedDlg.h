#pragma once
// CLedDlg: the base of the lighting pages (the mouse's under its lighting tab, the keyboard's and the
// pad's in the left panel). A lighting page edits the lighting part of a profile record:
//   LoadFromProfile(record)  sets every control from the record (null: the current profile);
//   SaveToProfile(record)    stores every control into the record (null: the current profile);
//   RefreshTexts             takes the captions and effect names anew (language change);
//   ReloadSkin               takes its pictures anew (skin change).
// The base carries what the pages share: making the page (place, backdrop, controls), the change path
// (store, preview, and with ApplyNow a lighting request to the device's apply thread), the slider and
// colour-button messages, the effect drop-down, the rows of colour buttons, the check box and direction
// buttons, and the slider labels.

#include <functional>
#include <string>
#include <vector>

#include "device/hid/ApplyFlags.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/host/MainPage.h"
#include "ui/pages/common/LedColourRow.h"

struct ProfileRecord;

class CLedDlg : public CMainPage {
public:
    // The apply flags of a lighting change.

    // `device` is the device the page's changes are written to, `pictureSlot` the picture that shows its
    // preview.
    CLedDlg(IPageHost& host, DeviceKind device, PageSlot pictureSlot)
        : CMainPage(host), m_device(device), m_pictureSlot(pictureSlot) {}

    // Creates the page hidden; false when the window cannot be made.
    bool CreatePage();

    virtual void LoadFromProfile(ProfileRecord* record) { (void)record; }
    virtual void SaveToProfile(ProfileRecord* record) { (void)record; }
    virtual void RefreshTexts() {}
    // Destroys the controls the page made, makes them anew from the current skin and shows the profile.
    virtual void ReloadSkin();

    // The page set's notifications, passed on to the four operations above.
    void LoadFromProfile() final { LoadFromProfile(nullptr); }
    void StoreToProfile() final { SaveToProfile(nullptr); }
    void LoadTexts() final { RefreshTexts(); }
    void LoadSkin(const SkinImage* mainBackground) final;

    // The effect list entries of effects 0 to count - 1 whose bit in `hiddenMask` is clear.
    static std::vector<int> OfferedEffects(int count, uint32_t hiddenMask);
    // The label of a brightness slider value 0 to 4 ("75 %" for 3).
    static std::wstring BrightnessText(int value);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Clicks on the check box and the direction buttons the page named (UseCheckBox, UseDirectionPair).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Making the page: its size and place, its backdrop (from the main window's picture) and its controls.
    // By default the page fills the left panel over the tinted panel picture.
    virtual void Place();
    virtual void TakeBackdrop(const SkinImage* mainBackground);
    virtual void CreateControls() {}

    // The record an operation works on: `record`, or the current profile when null (null when none).
    ProfileRecord* RecordOf(ProfileRecord* record) const;

    // A change of a control: stores the page into the current profile, previews it and asks the device's
    // apply thread for `flags` (the host does nothing with ApplyNow off).
    void Changed(DWORD flags = kApplyGeneral);
    virtual void SendPreview() {}
    virtual void RequestLightingApply(DWORD flags);

    // A slider of the page was set (kMsgSliderSet) to `value`; the default stores, previews and applies.
    virtual void OnSliderSet(UINT id, int value);
    // A colour button asked to be switched (1086) or took a new colour (1121); the defaults let the row
    // of the button do it (refusing to leave fewer than ColoursKeptOn() on) and then store, preview, apply.
    virtual void OnColourSwitch(int index, bool on);
    virtual void OnColourChosen(int index, COLORREF colour);
    virtual int ColoursKeptOn(const CLedColourRow& row) const;

    // The page's check box and its pair of direction buttons, when it has them: a click on the check box
    // flips it, a click on a direction button presses it and releases the other; then OnToggled(id).
    void UseCheckBox(CPngBtn& check, UINT id);
    void UseDirectionPair(CPngBtn& first, UINT firstId, CPngBtn& second, UINT secondId);
    // After such a click; the default stores, previews and applies.
    virtual void OnToggled(UINT id);

    // Controls the page made; ReloadSkin destroys them. Sliders made here report to the page. A control
    // made anew (a slider moved to another row) is owned once.
    void Own(CWnd& control);
    void Own(CLedColourRow& row) { m_rows.push_back(&row); }
    // A horizontal level slider (track "slider2.png", even scale) over the page's backdrop, values
    // minimum to maximum; `live` reports the value while dragging (the labels follow).
    bool MakeLevelSlider(CPngSliderBar& slider, const RECT& track, UINT id, int minimum, int maximum,
                         bool live = false);
    // The effect drop-down ("combo2" pictures) at `at`.
    bool MakeEffectList(CComboBtn& list, POINT at, UINT id);
    // Fills the drop-down with `effects` named by `name`; the entry's id is the effect.
    static void FillEffectList(CComboBtn& list, const std::vector<int>& effects,
                               const std::function<std::wstring(int)>& name);
    // A slider's row label: the caption on the left, the value on the right of `rect`.
    static void DrawSliderLabel(HDC dc, const std::wstring& caption, const std::wstring& value, const RECT& rect);

    static void ShowControl(CWnd& control, bool visible) {
        if (control.IsWindow()) control.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    }
    // Moves a control of the page so its top-left corner is at (x, y); a picture button takes its backdrop
    // from the new place.
    void MoveControl(CWnd& control, int x, int y);

    const SkinImage* Backdrop() const { return m_imgBackground.get(); }
    DeviceKind Device() const { return m_device; }

private:
    bool IsOwnSlider(UINT id) const;
    void DestroyOwned();
    bool Toggle(UINT id);

    DeviceKind m_device;
    PageSlot m_pictureSlot;
    std::vector<CWnd*> m_owned;
    std::vector<CLedColourRow*> m_rows;
    std::vector<UINT> m_sliderIds;
    CPngBtn* m_pCheck = nullptr;
    UINT m_nCheckId = 0;
    CPngBtn* m_pDirection[2] = {};
    UINT m_nDirectionIds[2] = {};
};
