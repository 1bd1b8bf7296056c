#pragma once
// CWnd: the base of every window object of the program.
// - One window procedure trampoline for the windows we register (the object arrives in lpCreateParams),
//   subclassing for system controls (buttons, tree-views), and one map from window handle to object.
// - WM_COMMAND, WM_DRAWITEM, WM_NOTIFY and WM_CTLCOLORxxx that a child sends to its parent are first offered to the child's
//   own object (OnReflectedXxx), so a skinned control paints and handles itself.
// - The message switch only unpacks parameters and calls named OnXxx methods; each default OnXxx calls
//   Default(), the processing the window would get without us. Derived classes that need further messages
//   override WindowProc, handle theirs and pass the rest to the base.

#include <windows.h>

#include <string>

class CWnd {
public:
    CWnd() = default;
    // Destroys the window when it still exists.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The object of a window of ours, or nullptr.
    static CWnd* FromHandle(HWND window);

    // A window of the program's own window class (no background brush, double clicks on).
    bool CreateEx(DWORD exStyle, const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    // A window of a system class (e.g. L"BUTTON"), subclassed so that this object sees its messages.
    bool CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, const RECT& rect,
                       HWND parent, UINT id);
    // Takes over an existing window's messages (the previous procedure stays the default processing).
    bool SubclassControl(HWND window);
    bool DestroyWindow();

    bool IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    // The window rectangle in the parent's client coordinates.
    RECT GetRectInParent() const;
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const RECT& rect, bool repaint = true);
    void ShowWindow(int command) { ::ShowWindow(m_hWnd, command); }
    bool IsWindowVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
    void EnableWindow(bool enable) { ::EnableWindow(m_hWnd, enable); }
    bool IsWindowEnabled() const { return m_hWnd && ::IsWindowEnabled(m_hWnd); }
    void Invalidate(bool erase = false) {
        if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, erase);
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text ? text : L""); }
    std::wstring GetWindowText() const;
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    void ModifyStyle(DWORD remove, DWORD add);
    void SetFont(HFONT font, bool redraw = true) { SendMessage(WM_SETFONT, (WPARAM)font, redraw); }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, msg, wParam, lParam);
    }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, msg, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT ms) { return ::SetTimer(m_hWnd, id, ms, nullptr); }
    void KillTimer(UINT_PTR id) { ::KillTimer(m_hWnd, id); }

    // Called by a modal dialog's message loop for the target window and each parent up to the top-level
    // window, before the message is dispatched. Return true to swallow the message.
    virtual bool PreTranslateMessage(MSG* msg);

    // Draws the control as it looks now into `dc` with its top-left corner at `origin`, so that a skinned
    // parent can paint itself and all such children in one pass. False when the control cannot (the parent
    // then leaves the control's rectangle to the control's own painting).
    virtual bool RenderInto(HDC dc, POINT origin);

    // Dispatches the message through this object's WindowProc (used by the trampolines).
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool* defaultRequested = nullptr);

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The processing the current message gets without us: the subclassed control's own procedure,
    // DefWindowProc, or for dialogs the dialog manager's.
    LRESULT Default();

    // Reflected from the parent; return true when handled (the parent then does nothing more).
    virtual bool OnReflectedCommand(UINT notifyCode);
    virtual bool OnReflectedDrawItem(DRAWITEMSTRUCT* item);
    virtual bool OnReflectedNotify(NMHDR* header, LRESULT* result);
    // WM_CTLCOLORxxx from the parent: a brush for the control's own background, or nullptr for the parent's.
    virtual HBRUSH OnReflectedCtlColor(HDC dc, UINT message);

    virtual int OnCreate(CREATESTRUCTW* create);
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(HDC dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual void OnMouseLeave();
    virtual void OnLButtonDown(UINT flags, POINT point);
    virtual void OnLButtonUp(UINT flags, POINT point);
    virtual void OnLButtonDblClk(UINT flags, POINT point);
    virtual void OnRButtonDown(UINT flags, POINT point);
    virtual void OnRButtonUp(UINT flags, POINT point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, POINT screenPoint);
    virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnCaptureChanged(HWND newCapture);
    virtual void OnHScroll(UINT code, UINT pos, HWND scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, HWND scrollBar);
    virtual BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    // Return TRUE when handled; otherwise the default processing runs.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnClose();
    virtual BOOL OnHelpInfo(HELPINFO* info);
    // Return a brush to colour a child control, or nullptr for the default.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT message);
    // After the window is gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

private:
    friend class CDialog;
    enum class Kind { None, Own, Subclassed, Dialog };
    struct MessageFrame {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool defaultRequested;
    };

    void Attach(HWND window, Kind kind);
    void Detach();
    static LRESULT CALLBACK OwnWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    Kind m_kind = Kind::None;
    WNDPROC m_prevProc = nullptr;
    MessageFrame* m_frame = nullptr;
};

// The module that holds the dialog templates and icons (the executable).
HINSTANCE ResourceModule();
