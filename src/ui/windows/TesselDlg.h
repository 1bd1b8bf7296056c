#pragma once
// The main window: the skin's main picture as background, the title, and a close button.

#include <windows.h>

class CTesselDlg {
public:
    CTesselDlg() = default;
    ~CTesselDlg();
    // Runs the window until it is closed; returns IDOK.
    INT_PTR DoModal();
    HWND GetSafeHwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void LoadBackground();
    RECT CloseButtonRect() const;

    HWND m_hWnd = nullptr;
    HBITMAP m_hBackground = nullptr;
    SIZE m_size{1000, 650};
};

// The main window of the running program (null before it exists); other windows post to it.
extern HWND g_hMainWnd;
