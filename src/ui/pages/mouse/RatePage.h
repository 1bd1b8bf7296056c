#pragma once
// CRateDlg: the report-rate tab's page. A drop-down of the sensor's rates (RATE1 to RATE4, each written as
// hexadecimal digits of the rate in Hz, "1000" plus the unit text); in the second mode of a mouse with gun
// presets (the PUBG mode) the rates of ShowUsbRateForPUBG instead, when that lists any. A choice goes into the current
// mode of the current profile and, with ApplyNow, to the mouse (kApplyGeneral). A rate the mouse reports itself (its
// rate button) is stored by the main window, which then shows the profile again here.

#include "ui/controls/ComboBtn.h"
#include "ui/pages/mouse/MouseTabPage.h"

class CRateDlg : public CMouseTabPage {
public:
    static constexpr UINT kComboId = 400;

    explicit CRateDlg(IPageHost& host);

    void LoadFromProfile() override;
    void OnDeviceChange(bool present) override;
    void LoadTexts() override;
    void LoadSkin(const SkinImage* mainBackground) override;

    CComboBtn& Combo() { return m_cbRate; }
    // The entry text of a rate: its hexadecimal digits and the unit.
    static std::wstring RateText(uint32_t rate);

protected:
    void CreateControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void FillRates();

    CComboBtn m_cbRate;
};
