#pragma once
// CQueryDlg: the skinned box that asks for one or two labelled numbers (entry boxes 547 and 548).

#include <string>

#include "ui/controls/SkinBox.h"

class CQueryDlg : public CSkinBox {
public:
    static constexpr UINT kIdFirst = 547;
    static constexpr UINT kIdSecond = 548;

    // `count` is 1 or 2.
    CQueryDlg(HWND parent, const wchar_t* const* labels, const int* values, int count);

    // 1 with m_nValues read from the boxes, or 2 with both values 0.
    INT_PTR DoModal() override;

    int m_nCount;
    std::wstring m_strLabels[2];
    int m_nValues[2] = {0, 0};

protected:
    void SetUpControls() override;
    void OnOK() override;
    void OnCancel() override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    RECT EntryRect(int index) const;
};
