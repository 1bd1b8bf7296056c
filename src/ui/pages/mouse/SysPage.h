#pragma once
// CSysDlg: the system tab's page, the Windows pointer settings kept per mode: pointer speed, wheel lines
// (or one screen per wheel step, stored as -1), double-click time and pointer precision, and on models
// with ShowLODBar the sensor height. Every change goes into the current mode of the current profile; with
// ApplyNow the mouse's apply hands the pointer settings to Windows (kApplySystem) or writes the height to the
// mouse (kApplyGeneral).

#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/MouseTabPage.h"

class CSysDlg : public CMouseTabPage {
public:
    static constexpr UINT kSpeedId = 129;
    static constexpr UINT kDoubleClickId = 130;
    static constexpr UINT kWheelId = 131;
    static constexpr UINT kHeightId = 132;
    static constexpr UINT kPageScrollId = 140;
    static constexpr UINT kPrecisionId = 141;

    explicit CSysDlg(IPageHost& host);

    void LoadFromProfile() override;
    void LoadTexts() override { Invalidate(); }
    void LoadSkin(const SkinImage* mainBackground) override;
    void StoreToProfile() override;

    CPngSliderBar& SpeedBar() { return m_barSpeed; }
    CPngSliderBar& WheelBar() { return m_barWheel; }
    CPngSliderBar& DoubleClickBar() { return m_barDoubleClick; }
    CPngSliderBar& HeightBar() { return m_barHeight; }
    CPngBtn& PageScrollCheck() { return m_chkPageScroll; }
    CPngBtn& PrecisionCheck() { return m_chkPrecision; }
    // The text shown beside a slider.
    std::wstring ValueText(UINT slider) const;

protected:
    void CreateControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void DestroyControls();
    bool CreateSlider(CPngSliderBar& bar, UINT id, int top, int count, const int* values);
    void Store(DWORD flags);

    CPngSliderBar m_barSpeed;
    CPngSliderBar m_barWheel;
    CPngSliderBar m_barDoubleClick;
    CPngSliderBar m_barHeight;
    CPngBtn m_chkPageScroll;
    CPngBtn m_chkPrecision;
    int m_nHeightShown = 0;
};
