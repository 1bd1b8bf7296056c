#pragma once
// CProgressDlg: the progress window of an apply, run modally by the requesting window while the apply
// thread posts the position (kProgressMessage) and closes it at the end. Drawn from two pictures: the
// background, and the fill picture, of which the part left of the current position shows over the
// background. Its title "MyProgressDlg" is how the apply thread finds it.
//
// The caller sets the two picture paths, the range, the text with its rectangle and the fill edges
// before DoModal. Missing pictures show "ProgressDlg skin loss" and end the dialog at once.

#include <windows.h>

#include <string>

#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/framework/GdiHolders.h"

class CProgressDlg : public CSkinDialog {
public:
    static constexpr UINT kIdExit = 1000;

    explicit CProgressDlg(HWND parent);

    void SetImages(const std::wstring& backgroundPath, const std::wstring& fillPath);
    void SetRange(int minimum, int maximum);
    void SetText(const std::wstring& text, const RECT& rect);
    // Only the left and right edges of the rectangle matter: the fill runs from the left edge at the
    // minimum to the right edge at the maximum.
    void SetFillRect(const RECT& rect);
    // A value inside the range becomes the position; any other value sets the minimum.
    void SetPos(int position);
    int GetPos() const { return m_iPos; }
    // The x up to which the fill picture shows for the current position.
    int FillEnd() const;

    // Members in their fixed order.
    std::wstring m_strBackground;
    std::wstring m_strFill;
    // The background picture is CSkinDialog's m_imgBackground.
    SkinImagePtr m_imgFill;
    CPngBtn m_btnExit;
    int m_iMin = 0;
    int m_iMax = 10;
    int m_iPos = 0;
    std::wstring m_strText;
    RECT m_rcText{};
    int m_nFillLeft = 0;
    int m_nFillRight = 0;
    bool m_bDebugOutput = false; // the main window leaves it off
    ScopedFont m_font;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void OnSetPos(int position);
};
