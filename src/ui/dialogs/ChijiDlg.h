#pragma once
// ChijiDlg: sets up a gun preset key. The gun tab: a list of seven guns with their pictures, the sight
// radios, the recoil and fire-rate boxes and the colour; the bullet tab: the bullet macro library. Both
// tabs share the switch radios (the profile's gun-preset switch). Each gun keeps its own working values
// while the window is open.

#include "ui/controls/ColorBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/dialogs/GunPreset.h"

class ChijiDlg : public CSkinDialog {
public:
    static constexpr UINT kIdGunList = 270;
    static constexpr UINT kIdBulletList = 271;
    static constexpr UINT kIdRecoil = 272;
    static constexpr UINT kIdFireRate = 273;
    static constexpr UINT kIdSight = 280;  // 280 to 282
    static constexpr UINT kIdSwitch = 285; // 285, 286
    static constexpr UINT kIdGunTab = 290;
    static constexpr UINT kIdBulletTab = 291;
    static constexpr UINT kIdClose = 299;
    static constexpr UINT kIdColour = 300;

    ChijiDlg(HWND parent, const KeyInfo& key, int gunSwitch);
    GunPreset m_result; // after OK

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnOK() override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void ShowGun(int gun, bool fromKey);
    void SelectSight(int sight);
    void SelectTab(int tab);
    void SelectSwitch(int value);
    void CheckBox(UINT id);
    void TakeBoxes();

    KeyInfo m_key;
    GunPreset m_entries[kGunCount];
    int m_nGun = 0;
    int m_nTab = 0;
    int m_nSwitch = 0;
    bool m_bChecking = false;
    CTreeCtrlImageEx m_gunList;
    CTreeCtrlEx m_bulletList;
    CPngBtn m_btnSight[3];
    CPngBtn m_btnSwitch[2];
    CPngBtn m_btnTabs[2];
    CColorBtnDlg m_btnColour; // the gun's colour; a click opens the palette
    CPngBtn m_btnOk;
    CPngBtn m_btnClose;
    ScopedFont m_font;
    ScopedBrush m_boxBrush;
    ScopedBrush m_listBrush;
};

// Runs the dialog on `key`; on OK fills `out` with the preset's key and `gunSwitch` with the switch.
bool RunGunPreset(HWND owner, const KeyInfo& key, int* gunSwitch, KeyInfo* out);
