#pragma once
// CDialog: a window made from a dialog template of the program's resources (102, 103, 104, 106 in
// ui/framework/resource.h). DoModal runs its own message loop, like the platform's dialog framework does, so that
// PreTranslateMessage of the focused control and its parents sees every message first; the window is
// shown only once the queue is idle, so a dialog that ends in OnInitDialog (e.g. by posting WM_CLOSE)
// never appears. Create makes the same dialog modeless (child pages, pop-ups that stay open).

#include "ui/framework/Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr) : m_nTemplateId(templateId), m_hParent(parent) {}

    // Runs the dialog modally; returns the value given to EndDialog (IDCANCEL = 2 when closed), or -1
    // when the window could not be created.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless as a child or pop-up of parent (nullptr: the parent given at construction).
    bool Create(HWND parent = nullptr);
    // Ends a modal dialog with this result; a modeless dialog is destroyed.
    void EndDialog(INT_PTR result);

    UINT TemplateId() const { return m_nTemplateId; }
    HWND ParentWindow() const { return m_hParent; }
    void SetParentWindow(HWND parent) { m_hParent = parent; }
    bool IsModal() const { return m_bModal; }

protected:
    // After the window and its template controls exist. Return TRUE to let the system set the focus.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR RunModalLoop();
    bool PreTranslateChain(MSG* msg);

    UINT m_nTemplateId;
    HWND m_hParent;
    bool m_bModal = false;
    bool m_bEndModal = false;
    INT_PTR m_nModalResult = -1;
};
