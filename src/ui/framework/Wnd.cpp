/*
 * Connects window handles to CWnd objects and routes their messages. Windows of the own class
 * reach OwnWindowProc, which attaches the object passed in lpCreateParams at WM_NCCREATE.
 * Subclassed system controls reach SubclassProc. Both look the object up in the shared map and
 * call Dispatch. Dispatch records the current message in a frame so that Default can hand it to
 * the right default procedure, then runs WindowProc. WindowProc unpacks parameters into OnXxx
 * handlers and first offers WM_COMMAND, WM_DRAWITEM, WM_NOTIFY and WM_CTLCOLORxxx to the sending
 * child's object. At WM_NCDESTROY the object detaches and PostNcDestroy runs.
 */
#include "ui/framework/Wnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "ui/framework/CommonControls.h"

namespace {

// The class is registered once per process by the first CreateEx, under the code module.
const wchar_t kOwnWindowClass[] = L"TesselWindow";

// Window handle -> object. Windows are made and destroyed on the UI thread, but tests and the
// apply threads' progress windows may look objects up from elsewhere, so the map is locked.
std::shared_mutex& MapLock() {
    // Lookups in FromHandle share the lock; Attach and Detach take it exclusively.
    static std::shared_mutex lock;
    return lock;
}
std::unordered_map<HWND, CWnd*>& WindowMap() {
    // Holds one object per handle. An entry is removed only by Detach of the object it names.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The module this code lives in: the window class is registered for it, so a DLL that links the
// framework never shares a class (and its procedure) with the executable.
HINSTANCE CodeModule() {
    HMODULE module = nullptr;
    // This function's own address identifies the module. The reference count is left unchanged, so
    // nothing needs freeing.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CodeModule), &module);
    return module;
}

bool IsTopLevel(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0; }

// A child window with no border, frame or scroll bar has nothing outside its client area to paint. Its
// default non-client paint still costs a millisecond or two per control under Wine's themed controls,
// which adds up over the forty controls a window shows at once.
bool HasFrameParts(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // Top-level windows always get their default non-client paint.
    if (!(style & WS_CHILD)) return true;
    return (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL)) != 0 ||
           (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)) != 0;
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend, unlike LOWORD and HIWORD, so positions left of or
// above the window come out negative.
POINT PointFromLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// A null name gives the executable, not the module this code is in as CodeModule does.
HINSTANCE ResourceModule() { return GetModuleHandleW(nullptr); }

CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // Detaching before destroying means the window's remaining messages, WM_NCDESTROY
        // included, no longer reach this object. As a result, PostNcDestroy is not called from the
        // destructor.
        HWND window = m_hWnd;
        Detach();
        ::DestroyWindow(window);
    } else {
        Detach();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    // With a shared lock, lookups from several threads can run at the same time.
    std::shared_lock guard(MapLock());
    auto found = WindowMap().find(window);
    return found == WindowMap().end() ? nullptr : found->second;
}

void CWnd::Attach(HWND window, Kind kind) {
    m_hWnd = window;
    m_kind = kind;
    std::unique_lock guard(MapLock());
    // A handle already in the map is overwritten by this object.
    WindowMap()[window] = this;
}

void CWnd::Detach() {
    if (!m_hWnd) return;
    // The previous procedure is put back only while the window still exists, which it still does
    // at WM_NCDESTROY.
    if (m_kind == Kind::Subclassed && m_prevProc && ::IsWindow(m_hWnd)) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_prevProc));
    }
    {
        std::unique_lock guard(MapLock());
        auto found = WindowMap().find(m_hWnd);
        // The entry is erased only when it names this object, so a handle that another object now
        // holds keeps its entry.
        if (found != WindowMap().end() && found->second == this) WindowMap().erase(found);
    }
    m_hWnd = nullptr;
    m_prevProc = nullptr;
    m_kind = Kind::None;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
    static std::once_flag registered;
    // call_once registers the class once even when the first windows are created on several
    // threads. A failed registration is not retried.
    std::call_once(registered, [] {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &CWnd::OwnWindowProc;
        wc.hInstance = CodeModule();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kOwnWindowClass;
        RegisterClassExW(&wc);
    });
    // Each object has one window, so creating again on an attached object fails.
    if (m_hWnd) return false;
    // For a child window the hMenu argument carries the control ID; top-level windows get none.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    HWND window = CreateWindowExW(exStyle, kOwnWindowClass, text ? text : L"", style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, menuOrId, CodeModule(),
                                  this);
    if (!window) {
        // If creation failed after WM_NCCREATE had attached the object, its handle and map entry
        // are dropped again.
        Detach();
        return false;
    }
    return true;
}

bool CWnd::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                         const RECT& rect, HWND parent, UINT id) {
    if (m_hWnd) return false;
    // Registers the common control classes before one of them is created.
    EnsureCommonControls();
    // Created hidden and shown once subclassed: showing paints (erases) at once, and that first paint must
    // already be ours.
    HWND window = CreateWindowExW(exStyle, className, text ? text : L"", style & ~WS_VISIBLE, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ResourceModule(), nullptr);
    if (!window) return false;
    // A control that cannot be subclassed is destroyed, and creation reports failure.
    if (!SubclassControl(window)) {
        ::DestroyWindow(window);
        return false;
    }
    // SW_SHOWNA shows the control without activating it.
    if (style & WS_VISIBLE) ::ShowWindow(window, SW_SHOWNA);
    return true;
}

bool CWnd::SubclassControl(HWND window) {
    // Fails when this object already has a window, or when the window already belongs to an
    // object.
    if (m_hWnd || !window || FromHandle(window)) return false;
    // The object is attached before the procedure is swapped, so the first message SubclassProc
    // receives already finds it.
    Attach(window, Kind::Subclassed);
    m_prevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    // SetWindowLongPtrW returns the previous procedure, which Default later calls; null means the
    // swap failed.
    return m_prevProc != nullptr;
}

bool CWnd::DestroyWindow() {
    if (!m_hWnd) return false;
    // The object is detached later, when WM_NCDESTROY passes through Dispatch.
    return ::DestroyWindow(m_hWnd) != FALSE;
}

RECT CWnd::GetClientRect() const {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

RECT CWnd::GetWindowRect() const {
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

RECT CWnd::GetRectInParent() const {
    RECT rc = GetWindowRect();
    HWND parent = GetParent();
    // A RECT is two POINTs, so mapping 2 points converts both corners from screen to the parent's
    // client coordinates. A top-level window keeps screen coordinates.
    if (parent && !IsTopLevel(m_hWnd)) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, bool repaint) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

std::wstring CWnd::GetWindowText() const {
    int length = GetWindowTextLengthW(m_hWnd);
    // One extra character holds the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    // The copied text can be shorter than the reported length, so the string is cut to what was
    // copied; a failure gives an empty string.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add) {
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    // SetWindowLongPtrW is skipped when the style bits would not change.
    if (changed != style) SetWindowLongPtrW(m_hWnd, GWL_STYLE, changed);
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

bool CWnd::RenderInto(HDC, POINT) { return false; }

LRESULT CALLBACK CWnd::OwnWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandle(window);
    // The object is attached at WM_NCCREATE from lpCreateParams. Any message before that, or for a
    // window without an object, goes to DefWindowProc.
    if (!self && msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<CWnd*>(create->lpCreateParams);
        if (self) self->Attach(window, Kind::Own);
    }
    if (!self) return DefWindowProcW(window, msg, wParam, lParam);
    return self->Dispatch(msg, wParam, lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandle(window);
    // When no object is found, the message goes to DefWindowProc, because the control's own
    // procedure was stored in the object.
    if (!self) return DefWindowProcW(window, msg, wParam, lParam);
    return self->Dispatch(msg, wParam, lParam);
}

LRESULT CWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool* defaultRequested) {
    MessageFrame frame{msg, wParam, lParam, false};
    // Frames nest. A message sent while another is being handled gets its own frame, and the outer
    // frame is restored afterwards so that Default in the outer handler still forwards the outer
    // message.
    MessageFrame* outer = m_frame;
    m_frame = &frame;
    LRESULT result = WindowProc(msg, wParam, lParam);
    m_frame = outer;
    // Default sets defaultRequested only for dialog objects. A caller that passes a pointer learns
    // whether default processing was asked for.
    if (defaultRequested) *defaultRequested = frame.defaultRequested;
    if (msg == WM_NCDESTROY) {
        // The window is gone: forget it (and give a subclassed control its own procedure back).
        Detach();
        PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::Default() {
    // Outside any message there is no frame and nothing to pass on, so the result is 0.
    if (!m_frame) return 0;
    MessageFrame& f = *m_frame;
    switch (m_kind) {
    case Kind::Subclassed:
        // A subclassed control gets its original procedure.
        return CallWindowProcW(m_prevProc, m_hWnd, f.msg, f.wParam, f.lParam);
    case Kind::Dialog:
        // The dialog manager runs its default processing after the dialog procedure answers FALSE.
        f.defaultRequested = true;
        return 0;
    default:
        return DefWindowProcW(m_hWnd, f.msg, f.wParam, f.lParam);
    }
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCPAINT:
        // Frameless child windows skip the default non-client paint (see HasFrameParts).
        if (!HasFrameParts(m_hWnd)) return 0;
        return Default();
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointFromLParam(lParam));
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_HELP:
        return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
    case WM_COMMAND: {
        // Menu and accelerator commands carry lParam 0 and go straight to OnCommand.
        CWnd* child = lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
        // Only a child's own object is offered the reflected message; child != this keeps a window
        // from being offered its own message. If the child declines, OnCommand runs, then default
        // processing.
        if (child && child != this && child->OnReflectedCommand(HIWORD(wParam))) return 0;
        return OnCommand(wParam, lParam) ? 0 : Default();
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        CWnd* child = item ? FromHandle(item->hwndItem) : nullptr;
        // TRUE tells the sender the item was drawn.
        if (child && child != this && child->OnReflectedDrawItem(item)) return TRUE;
        return Default();
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        CWnd* child = header ? FromHandle(header->hwndFrom) : nullptr;
        LRESULT result = 0;
        if (child && child != this && child->OnReflectedNotify(header, &result)) return result;
        // The child's handler may have written a value before declining, so the result is reset
        // before OnNotify.
        result = 0;
        if (OnNotify(wParam, lParam, &result)) return result;
        return Default();
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORDLG: {
        CWnd* child = lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
        if (child && child != this) {
            if (HBRUSH own = child->OnReflectedCtlColor(reinterpret_cast<HDC>(wParam), msg))
                return reinterpret_cast<LRESULT>(own);
        }
        // A brush from the child wins over the parent's OnCtlColor. When both give null, default
        // processing supplies the colours.
        HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), msg);
        return brush ? reinterpret_cast<LRESULT>(brush) : Default();
    }
    default:
        return Default();
    }
}

// The base reflected handlers decline, so the parent handles the message.
bool CWnd::OnReflectedCommand(UINT) { return false; }
bool CWnd::OnReflectedDrawItem(DRAWITEMSTRUCT*) { return false; }
bool CWnd::OnReflectedNotify(NMHDR*, LRESULT*) { return false; }
HBRUSH CWnd::OnReflectedCtlColor(HDC, UINT) { return nullptr; }

// Each base handler passes the current message on through Default and returns its result where one
// is expected.
int CWnd::OnCreate(CREATESTRUCTW*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnCaptureChanged(HWND) { Default(); }
void CWnd::OnHScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnVScroll(UINT, UINT, HWND) { Default(); }
BOOL CWnd::OnSetCursor(HWND, UINT, UINT) { return static_cast<BOOL>(Default()); }
// OnCommand and OnNotify decline by default, so WindowProc itself runs Default afterwards.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
// Null lets WindowProc fall back to default processing for the colours.
HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT) { return nullptr; }
