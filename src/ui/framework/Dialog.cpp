/*
 * Implements CDialog's dialog procedure, modeless and modal creation, and the modal loop of its
 * own. DialogProc binds the object to its window on WM_INITDIALOG through the lParam that
 * CreateDialogParamW passes on. It then routes every later message to Dispatch and turns the
 * result into the dialog-procedure return convention. DoModal disables the owner and runs
 * RunModalLoop until EndDialog sets m_bEndModal; it then hides and destroys the window and gives
 * the focus back. Each queued message passes PreTranslateChain before IsDialogMessageW.
 */
#include "ui/framework/Dialog.h"

namespace {

// Messages whose answer a dialog procedure returns directly instead of through DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

HWND TopLevelOf(HWND window) { return window ? GetAncestor(window, GA_ROOT) : nullptr; }

}  // namespace

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialog*>(lParam);
        // Without an object to bind, every later message finds no object through FromHandle and
        // returns FALSE.
        if (!self) return FALSE;
        self->Attach(window, Kind::Dialog);
        return self->OnInitDialog();
    }
    CWnd* self = FromHandle(window);
    if (!self) return FALSE;
    bool wantsDefault = false;
    LRESULT result = self->Dispatch(msg, wParam, lParam, &wantsDefault);
    // FALSE hands the message to the system's default dialog processing.
    if (wantsDefault) return FALSE;
    if (AnswersDirectly(msg)) return static_cast<INT_PTR>(result);
    // The window may be gone (WM_NCDESTROY) by now.
    if (::IsWindow(window)) SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

bool CDialog::Create(HWND parent) {
    if (m_hWnd) return false;
    if (parent) m_hParent = parent;
    m_bModal = false;
    HWND window = CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(m_nTemplateId), m_hParent,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // Success also requires that WM_INITDIALOG attached this object to the new window.
    return window != nullptr && m_hWnd == window;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1;
    // The owner is the parent's top-level window, so the whole parent frame is disabled, not just
    // a child page.
    HWND owner = TopLevelOf(m_hParent);
    m_bModal = true;
    m_bEndModal = false;
    m_nModalResult = -1;
    // The keyboard focus goes back where it was when the dialog ends.
    const HWND focusBefore = GetFocus();
    HWND window = CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(m_nTemplateId), owner,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!window) {
        m_bModal = false;
        return -1;
    }
    // An owner that was already disabled, e.g. by an outer modal dialog, is left disabled
    // afterwards.
    bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    INT_PTR result = RunModalLoop();
    // Re-enable the owner before the dialog goes, so activation returns to it.
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    if (::IsWindow(window)) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && GetActiveWindow() == window) SetActiveWindow(owner);
        ::DestroyWindow(window);
    }
    // The focus goes back only to a window that still exists, is visible and is enabled.
    if (focusBefore && ::IsWindow(focusBefore) && ::IsWindowVisible(focusBefore) && ::IsWindowEnabled(focusBefore))
        ::SetFocus(focusBefore);
    m_bModal = false;
    return result;
}

INT_PTR CDialog::RunModalLoop() {
    bool shown = false;
    MSG msg;
    while (!m_bEndModal) {
        // PM_NOREMOVE only looks at the queue. The first time it is empty the setup messages are
        // done, and the window is shown.
        if (!shown && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle for the first time: now the window may appear (unless it hid or ended itself).
            shown = true;
            if (m_hWnd && !(GetStyle() & WS_VISIBLE)) {
                ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
                ::UpdateWindow(m_hWnd);
            }
        }
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // On a GetMessageW error, the result is whatever EndDialog set, or -1.
        if (got == -1) break;
        if (got == 0) {
            // WM_QUIT: end this loop and let the outer one see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = IDCANCEL;
            break;
        }
        if (PreTranslateChain(&msg)) continue;
        if (m_hWnd && IsDialogMessageW(m_hWnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (!m_hWnd) break;  // destroyed behind our back
    }
    return m_nModalResult;
}

bool CDialog::PreTranslateChain(MSG* msg) {
    // Walks from the target window up through its parents and stops after the first window that is
    // not a child. The first PreTranslateMessage that returns true consumes the message.
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        CWnd* object = FromHandle(window);
        if (object && object->PreTranslateMessage(msg)) return true;
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) break;  // stop at the top-level window
    }
    return false;
}

void CDialog::EndDialog(INT_PTR result) {
    if (m_bModal) {
        m_nModalResult = result;
        m_bEndModal = true;
        // Without a queued message, GetMessageW would block until the next input before the loop
        // re-tests m_bEndModal.
        if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wake the loop
    } else if (m_hWnd) {
        ::DestroyWindow(m_hWnd);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A lParam of 0 comes from a menu or accelerator. From controls only BN_CLICKED counts, so
    // other notifications carrying IDOK or IDCANCEL do not end the dialog.
    if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            break;
        }
    }
    return FALSE;
}
