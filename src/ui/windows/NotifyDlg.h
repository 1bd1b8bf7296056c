#pragma once
// The on-screen notice shown when the user changes DPI level or mode with a button on the mouse: the
// new value in large letters and a title, on the shaped notify.png, holding 400 ms and fading out.

#include <windows.h>

#include <string>

#include "ui/controls/SkinImage.h"
#include "ui/framework/Dialog.h"

class CNotifyDlg : public CDialog {
public:
    static constexpr UINT_PTR kHoldTimer = 1204;
    static constexpr UINT_PTR kFadeTimer = 1205;
    static constexpr BYTE kStartOpacity = 200;
    static constexpr UINT kHoldMs = 400;
    static constexpr UINT kFadeStepMs = 20;
    static constexpr COLORREF kTextColour = RGB(220, 220, 220);

    CNotifyDlg();
    ~CNotifyDlg() override;

    // Screen position of the notice; 0 in either centres it over the owner window.
    int m_nLeft = 0;
    int m_nTop = 0;

    // Creates the notice hidden, owned by `owner`.
    bool CreateNotice(HWND owner);
    // Shows the texts at the start opacity and restarts the hold; empty or null texts draw nothing.
    void ShowNotice(const wchar_t* first, const wchar_t* value, const wchar_t* secondValue, const wchar_t* title);

    BYTE CurrentOpacity() const { return m_nOpacity; }
    const std::wstring& ValueText() const { return m_value; }
    const std::wstring& TitleText() const { return m_title; }

    // The three text bands of a notice of height `height`: a quarter of it each with a second value line,
    // a third each without one. The second band is empty when there is no second value line.
    struct Bands {
        RECT value, secondValue, title;
    };
    static Bands TextBands(int width, int height, bool hasSecondValue);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnTimer(UINT_PTR id) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    bool PreTranslateMessage(MSG* msg) override;
    void Draw(HDC target);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyOpacity();

    SkinImagePtr m_background;
    HFONT m_hValueFont = nullptr;
    HFONT m_hTitleFont = nullptr;
    BYTE m_nOpacity = kStartOpacity;
    std::wstring m_first, m_value, m_secondValue, m_title;
};
