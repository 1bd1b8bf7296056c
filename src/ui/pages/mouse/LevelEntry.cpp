#include "ui/pages/mouse/LevelEntry.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "app/UiFont.h"
#include "config/GlobalVars.h"

namespace {
constexpr COLORREF kEntryBack = 0x090909;            // the rows' value background
constexpr COLORREF kDimmedText = RGB(125, 125, 125); // 4.8:1 on the box, still readable
constexpr int kMaxDigits = 6;
} // namespace

// No WS_TABSTOP: the main window would give a box the focus whenever it takes the focus itself, and its
// keys with it; Tab still reaches the box (the main window walks edit boxes too).
bool CLevelEntry::Create(HWND page, const RECT& rect, int row, UINT id) {
    m_nRow = row;
    if (!m_back.get()) m_back.reset(CreateSolidBrush(kEntryBack));
    if (!CreateControl(L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_CENTER | ES_AUTOHSCROLL, 0, rect, page, id))
        return false;
    SendMessage(EM_LIMITTEXT, kMaxDigits);
    if (UiFont) SetFont(UiFont, false);
    return true;
}

void CLevelEntry::SetNumber(int value) {
    m_nShown = value;
    const std::wstring text = std::to_wstring(value);
    if (GetWindowText() != text) SetWindowText(text.c_str());
}

void CLevelEntry::SetDimmed(bool dimmed) {
    if (dimmed == m_bDimmed) return;
    m_bDimmed = dimmed;
    Invalidate();
}

void CLevelEntry::Confirm() {
    const std::wstring text = GetWindowText();
    if (text.empty()) {
        SetNumber(m_nShown); // an emptied box keeps the level's value
        return;
    }
    const long typed = std::wcstol(text.c_str(), nullptr, 10);
    if (typed == m_nShown) return;
    ::SendMessageW(GetParent(), kMsgLevelTyped, static_cast<WPARAM>(typed), m_nRow);
}

LRESULT CLevelEntry::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Enter and Esc belong to the box, not to the main window's default buttons.
        if (lParam && (reinterpret_cast<MSG*>(lParam)->wParam == VK_RETURN ||
                       reinterpret_cast<MSG*>(lParam)->wParam == VK_ESCAPE))
            return DLGC_WANTALLKEYS | CWnd::WindowProc(msg, wParam, lParam);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Confirm();
            SendMessage(EM_SETSEL, 0, -1);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            SetNumber(m_nShown);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 27) return 0; // no beep for the keys handled above
        break;
    case WM_KILLFOCUS:
        Confirm();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

HBRUSH CLevelEntry::OnReflectedCtlColor(HDC dc, UINT) {
    SetTextColor(dc, m_bDimmed ? kDimmedText : gVar.Txt_clr);
    SetBkColor(dc, kEntryBack);
    return m_back.get();
}
