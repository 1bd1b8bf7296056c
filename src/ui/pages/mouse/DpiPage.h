#pragma once
// CDpiDlg: the DPI tab's page. One CDpiGridDlg row per DPI level of the sensor (DM), each with a colour
// button on its left, an on/off check (ShowDpiColor, ShowDpiCheck) and a number box on its right (a typed
// value snaps to the sensor's nearest step), and two vertical bars over the sensor's DPI steps, the smallest
// at the bottom, that set the selected row's X and Y (the Y bar and the separate-X/Y check only
// for the sensors that have separate X and Y, with ShowXY). Every change goes into the current mode of the
// current profile at once and, with ApplyNow, to the mouse (kApplyGeneral). The main window selects the
// device's current level after its DPI button (SelectDpiLevel).

#include <array>

#include "ui/controls/ColorBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/LevelEntry.h"
#include "ui/pages/mouse/LevelRows.h"
#include "ui/pages/mouse/MouseTabPage.h"

struct MouseMode;

class CDpiDlg : public CMouseTabPage {
public:
    static constexpr int kRows = 10;
    static constexpr UINT kXBarId = 131;
    static constexpr UINT kYBarId = 132;
    static constexpr UINT kFirstCheckId = 300;
    static constexpr UINT kSeparateXYId = 320;
    static constexpr UINT kFirstEntryId = 330;

    explicit CDpiDlg(IPageHost& host);

    void LoadFromProfile() override;
    void OnDeviceChange(bool present) override;
    void LoadTexts() override { Invalidate(); }
    void LoadSkin(const SkinImage* mainBackground) override;
    void StoreToProfile() override;
    void SelectDpiLevel(int index) override;

    // What tests drive and read, as a user would see it.
    CDpiGridDlg& Row(int i) { return m_levels.Row(i); }
    CColorBtnDlg& ColourButton(int i) { return m_colours[i]; }
    CPngBtn& Check(int i) { return m_levels.Check(i); }
    CLevelEntry& Entry(int i) { return m_entries[i]; }
    CPngBtn& SeparateXY() { return m_chkSeparateXY; }
    CPngSliderBar& XBar() { return m_barX; }
    CPngSliderBar& YBar() { return m_barY; }
    int SelectedRow() const { return m_levels.Selected(); }
    int LevelCount() const { return m_levels.Count(); }

protected:
    void CreateControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    MouseMode* CurrentMode() const;
    int CurrentModeIndex() const;
    void DestroyControls();
    void CreateBar(CPngSliderBar& bar, UINT id, int left);
    void Select(int row);
    bool Apart() const;
    void OnBar(UINT msg, int value, UINT bar);
    void OnSeparateXY();
    // A value typed into row `row`'s box: the sensor's nearest step becomes the level's value.
    void OnTyped(int row, int typed);
    // The rows and boxes show the levels' values and which are off.
    void ShowRowStates();
    void Changed();

    CLevelRows m_levels;
    std::array<CColorBtnDlg, kRows> m_colours;
    std::array<CLevelEntry, kRows> m_entries;
    CPngBtn m_chkSeparateXY;
    CPngSliderBar m_barX;
    CPngSliderBar m_barY;
    bool m_bXYOffered = false;
    std::wstring m_strMin;
    std::wstring m_strMax;
    RECT m_rcBars{};
};
