#include "ui/windows/TesselDlg.h"

#include <gdiplus.h>
#include <windowsx.h>

#include <string>

#include "config/GlobalVars.h"
#include "config/Options.h"
#include "app/UiFont.h"

HWND g_hMainWnd;

namespace {
constexpr wchar_t kClassName[] = L"TesselMainWindow";
constexpr UINT kTrayMessage = WM_USER + 108;  // tray icon callback, also sent by a second copy
}  // namespace

CTesselDlg::~CTesselDlg() {
    if (m_hBackground) DeleteObject(m_hBackground);
}

void CTesselDlg::LoadBackground() {
    wchar_t folder[260];
    SkinFolder(folder);
    std::wstring path = std::wstring(folder) + L"main_nr.png";
    Gdiplus::Bitmap image(path.c_str());
    if (image.GetLastStatus() != Gdiplus::Ok) return;
    m_size = SIZE{static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
    image.GetHBITMAP(Gdiplus::Color(0, 0, 0), &m_hBackground);
}

RECT CTesselDlg::CloseButtonRect() const {
    int x = gVar.ptMinBtn.x + 24;
    return RECT{x, gVar.ptMinBtn.y, x + 20, gVar.ptMinBtn.y + 20};
}

INT_PTR CTesselDlg::DoModal() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    LoadBackground();
    int x = (GetSystemMetrics(SM_CXSCREEN) - m_size.cx) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - m_size.cy) / 2;
    m_hWnd = CreateWindowExW(WS_EX_APPWINDOW, kClassName, gVar.pszTitle, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                             m_size.cx, m_size.cy, nullptr, nullptr, instance, this);
    if (!m_hWnd) return IDCANCEL;
    g_hMainWnd = m_hWnd;
    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    g_hMainWnd = nullptr;
    return IDOK;
}

LRESULT CALLBACK CTesselDlg::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CTesselDlg*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<CTesselDlg*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->m_hWnd = hwnd;
    }
    return self ? self->OnMessage(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CTesselDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT close = CloseButtonRect();
        if (PtInRect(&close, pt)) {
            DestroyWindow(m_hWnd);
        } else {
            // Dragging by the window's own surface moves it.
            ReleaseCapture();
            SendMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
        return 0;
    }
    case kTrayMessage:
        if (lParam == WM_LBUTTONDBLCLK) {
            if (IsIconic(m_hWnd) || !IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_RESTORE);
            ShowWindow(m_hWnd, SW_SHOWNORMAL);
            SetForegroundWindow(m_hWnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

void CTesselDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(m_hWnd, &client);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ oldCanvas = SelectObject(mem, canvas);
    if (m_hBackground) {
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, m_hBackground);
        BitBlt(mem, 0, 0, m_size.cx, m_size.cy, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
    } else {
        HBRUSH fill = CreateSolidBrush(gVar.ClrPopWndBkg);
        FillRect(mem, &client, fill);
        DeleteObject(fill);
    }
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, gVar.Txt_clr);
    HGDIOBJ oldFont = UiFont ? SelectObject(mem, UiFont) : nullptr;
    RECT title{20, 10, client.right - 100, 34};
    DrawTextW(mem, gVar.pszTitle, -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    RECT close = CloseButtonRect();
    DrawTextW(mem, L"\x00D7", -1, &close, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) SelectObject(mem, oldFont);
    BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(mem);
    EndPaint(m_hWnd, &ps);
}
