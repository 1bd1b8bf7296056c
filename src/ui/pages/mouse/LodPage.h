#pragma once
// CLODDlg: the lift-off tab's page. Up to eight lift-off-distance levels (the low byte of the mouse option
// LOD, default 6; its second byte is the gap between rows), each a CDpiGridDlg row in distance mode with an
// on/off check, and one bar over the 16 steps 0.5 to 2.0 mm that sets the selected level. The steps and the
// enable mask go into the current mode of the current profile (kApplyGeneral with ApplyNow); the mouse
// apply does not write them to the mouse today.

#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/LevelRows.h"
#include "ui/pages/mouse/MouseTabPage.h"

class CLODDlg : public CMouseTabPage {
public:
    static constexpr int kRows = 8;
    static constexpr UINT kBarId = 289;
    static constexpr UINT kFirstCheckId = 500;

    explicit CLODDlg(IPageHost& host);

    void LoadFromProfile() override;
    void LoadTexts() override { Invalidate(); }
    void LoadSkin(const SkinImage* mainBackground) override;
    void StoreToProfile() override;

    CDpiGridDlg& Row(int i) { return m_levels.Row(i); }
    CPngBtn& Check(int i) { return m_levels.Check(i); }
    CPngSliderBar& Bar() { return m_bar; }
    int SelectedRow() const { return m_levels.Selected(); }
    int LevelCount() const { return m_levels.Count(); }

protected:
    void CreateControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void DestroyControls();
    void Select(int row);
    void Changed();
    int& CurrentLevel();

    CLevelRows m_levels;
    CPngSliderBar m_bar;
};
