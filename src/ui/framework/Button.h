#pragma once
// CButton: a system button window subclassed by its object. Skinned buttons derive from it and are
// created owner-drawn, so the parent's WM_DRAWITEM comes back to them by reflection.

#include "ui/framework/Wnd.h"

class CButton : public CWnd {
public:
    bool Create(const wchar_t* caption, DWORD style, const RECT& rect, HWND parent, UINT id) {
        return CreateControl(L"BUTTON", caption, style, 0, rect, parent, id);
    }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};
