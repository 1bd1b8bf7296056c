#pragma once
// CCustomDlg: the custom tab's page, the mouse's debounce time. One slider from 2 to 8; the page shows
// twice the value in milliseconds. A released slider stores the value as the mouse's debounce setting
// and, with ApplyNow, writes it to the mouse (kApplyDebounce).

#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/MouseTabPage.h"

class CCustomDlg : public CMouseTabPage {
public:
    explicit CCustomDlg(IPageHost& host);

    void LoadFromProfile() override;
    void LoadTexts() override { Invalidate(); }
    void LoadSkin(const SkinImage* mainBackground) override;

    // The slider (tests drive it like a user would).
    CPngSliderBar& Slider() { return m_slider; }
    // The text the page shows for the value: "%d ms" of twice it.
    static std::wstring ValueText(int debounce);

protected:
    void CreateControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void ShowValue(int debounce);

    CPngSliderBar m_slider;
    int m_nShown = 0; // the value whose text is shown
};
