#pragma once
// CFirekeyDlg: sets up a fire key, a mouse key that makes the mouse repeat a button: the button (240 to
// 244, chosen from a menu) and two values, the first 5 to 255, the second 0 to 255. Opened on a key that
// is a fire key already it shows that key's values.

#include <cstdint>

#include "records/KeyInfo.h"
#include "ui/controls/SkinBox.h"

class CFirekeyDlg : public CSkinBox {
public:
    static constexpr UINT kIdButton = 130;
    static constexpr UINT kIdFirst = 131;
    static constexpr UINT kIdSecond = 132;

    CFirekeyDlg(HWND parent, const KeyInfo& key);

    // After OK: button in bits 16-23, first value in 8-15, second in 0-7.
    uint32_t Parameter() const { return (uint32_t(m_nButton) << 16) | (uint32_t(m_nFirst) << 8) | uint32_t(m_nSecond); }
    int m_nButton = 240;
    int m_nFirst = 50;
    int m_nSecond = 0;

protected:
    void SetUpControls() override;
    bool HasCancel() const override { return false; }
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void ShowButtonName();
    void CapValue(UINT id);

    CPngBtn m_btnFire;
    SkinImagePtr m_imgLogo;
    bool m_bCapping = false;
};

// Runs the dialog on a copy of `key`; true with the packed parameter on OK.
bool RunFireKey(HWND owner, const KeyInfo& key, uint32_t* param);
