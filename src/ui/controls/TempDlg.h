#pragma once
// CTempDlg: the skinned box that asks for a wheel (kind 6) or movement (kind 7) event of a macro: a
// direction from a drop-down list and an amount 0 to 127. After IDOK, m_nCode is the chosen direction's
// id and m_nAmount the amount.

#include <string>

#include "ui/controls/ComboBtn.h"
#include "ui/controls/SkinBox.h"

inline constexpr int kTempKindWheel = 6;
inline constexpr int kTempKindMovement = 7;

class CTempDlg : public CSkinBox {
public:
    static constexpr UINT kIdDirection = 514;

    CTempDlg(HWND parent, int kind, const wchar_t* prompt);

    INT_PTR DoModal() override;

    int m_nKind;
    std::wstring m_strPrompt;
    int m_nCode = 0;
    int m_nAmount = 0;
    CComboBtn m_cbDirection;

protected:
    bool HasCancel() const override { return false; }
    void SetUpControls() override;
    void OnOK() override;
    void OnCancel() override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    // The direction items of this kind into the drop-down's list 0 (wheel) or 1 (movement).
    void FillDirections();
    // Applies OK's rule to an amount; false (after the message) when it is 128 or more.
    bool AcceptAmount(int code, int amount);
};
