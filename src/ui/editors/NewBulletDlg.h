#pragma once
// CNewBulletDlg: asks for the parameters of a new bullet macro: name, shots, fire time, pause after each
// movement, downward step and (when the text table names it) continuous fire. The typing rules hold the
// fields in range as the user types; OK with an empty name does nothing, the close button cancels.

#include <string>

#include "macro/BulletMacro.h"
#include "ui/controls/SkinBox.h"

class CNewBulletDlg : public CSkinBox {
public:
    static constexpr UINT kIdName = 530;
    static constexpr UINT kIdShots = 531;
    static constexpr UINT kIdFireTime = 532;
    static constexpr UINT kIdPause = 533;
    static constexpr UINT kIdStep = 534;
    static constexpr UINT kIdContinuous = 535;

    explicit CNewBulletDlg(HWND parent);

    // After IDOK: the name as typed and the parameters (params.name points into m_strName).
    std::wstring m_strName;
    NewBulletParams m_params;
    const std::wstring& Hint() const { return m_strHint; }

    CPngBtn m_chkContinuous;

protected:
    bool HasCancel() const override { return false; }
    void SetUpControls() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void OnNameChanged();
    void OnShotsChanged();
    int MaxShots() const;
    RECT FieldRect(int index) const;
    void SetField(UINT id, const std::wstring& text);

    std::wstring m_strHint;
    bool m_bSetting = false;
};

// The characters a bullet name must not hold; typing one cuts the name there.
bool IsForbiddenBulletNameCharacter(wchar_t c);
