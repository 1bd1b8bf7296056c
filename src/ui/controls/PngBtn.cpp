#include "ui/controls/PngBtn.h"

#include <commctrl.h>

#include "app/UiFont.h"
#include "ui/controls/ImageHelpers.h"

#include "ui/framework/CommonControls.h"
#include "ui/framework/OffscreenBuffer.h"
#include "ui/framework/TabOrder.h"

void DrawDebugFrame(HDC dc, const RECT& rect, COLORREF colour) {
    ScopedBrush brush(CreateSolidBrush(colour));
    FrameRect(dc, &rect, brush.get());
}

namespace {
constexpr int kMarkDiameter = 6;
constexpr int kMarkInset = 8; // from the top and the right edge to the mark's centre
} // namespace

void CPngBtn::SetMarked(bool marked, COLORREF colour) {
    if (marked == m_bMarked && colour == m_clrMark) return;
    m_bMarked = marked;
    m_clrMark = colour;
    if (IsWindow()) Invalidate();
}

CPngBtn::CPngBtn()
    : m_ownFont(CreateFontW(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")) {}

void CPngBtn::SetSharedFont(HFONT font) {
    m_bUiFont = font && font == UiFont;
    m_hSharedFont = font;
}

CPngBtn::~CPngBtn() {
    if (m_hTooltip) ::DestroyWindow(m_hTooltip);
}

bool CPngBtn::CreateSkinned(HWND parent, const RECT& rect, UINT id, const wchar_t* caption) {
    if (caption) m_strCaption = caption;
    return Create(caption ? caption : L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id);
}

LRESULT CPngBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_WINDOWPOSCHANGING) {
        // A moved button paints itself anew at its new place. The system would otherwise copy the pixels of
        // its old place there and count them as painted, and those pixels may be of a sibling shown over the
        // old place a moment before and not painted yet (a page opening above a row of tabs that move down).
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) pos->flags |= SWP_NOCOPYBITS;
    }
    LRESULT result = CButton::WindowProc(msg, wParam, lParam);
    if (msg == WM_WINDOWPOSCHANGED && m_bHovering) DropHoverUnlessUnderMouse(*reinterpret_cast<const WINDOWPOS*>(lParam));
    return result;
}

void CPngBtn::SetImages(const SkinImage* normal, const SkinImage* over, const SkinImage* pressed,
                        const RECT* source) {
    RECT rc = source ? *source : RECT{0, 0, ImageWidth(normal), ImageHeight(normal)};
    int width = rc.right - rc.left;
    int height = rc.bottom - rc.top;
    auto copyOf = [&](const SkinImage* image) -> SkinImagePtr {
        return image ? image->Crop(rc.left, rc.top, width, height) : nullptr;
    };
    m_imgNormal = copyOf(normal);
    m_imgOver = copyOf(over);
    m_imgDown = copyOf(pressed);
    m_imgDisable = copyOf(normal);
    if (m_hWnd) {
        // No frame and no Tab stop: the button never takes the focus by the keyboard.
        ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
        Invalidate();
    }
}

void CPngBtn::SetBackdrop(const SkinImage* image, int left, int top, int right, int bottom) {
    m_imgBackdrop = image ? image->Crop(left, top, right - left, bottom - top) : nullptr;
    Invalidate();
}

void CPngBtn::SetIcon(const SkinImage* icon) {
    m_imgIcon = icon ? icon->Clone() : nullptr;
    Invalidate();
}

void CPngBtn::SetCaption(const wchar_t* text, int textOffset) {
    m_strCaption = text ? text : L"";
    m_nTextOffset = textOffset;
    if (m_hWnd) {
        SetWindowText(m_strCaption.c_str());
        Invalidate();
    }
}

void CPngBtn::SetChecked(bool checked) {
    if (m_bChecked == checked) return;
    m_bChecked = checked;
    Invalidate();
}

void CPngBtn::SetTextColors(COLORREF over, COLORREF normal, COLORREF pressed) {
    m_clrOver = over;
    m_clrNormal = normal;
    m_clrDown = pressed;
    Invalidate();
}

void CPngBtn::SetTextRect(const RECT* rect) {
    m_bTextRect = rect != nullptr;
    if (rect) m_rcText = *rect;
    Invalidate();
}

void CPngBtn::EnsureTooltip() {
    if (m_hTooltip || !m_hWnd) return;
    EnsureCommonControls();
    m_hTooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, ResourceModule(),
                                 nullptr);
    if (m_hTooltip) ::SendMessageW(m_hTooltip, TTM_ACTIVATE, FALSE, 0);
}

void CPngBtn::SetTooltip(const wchar_t* text) {
    EnsureTooltip();
    if (!m_hTooltip) return;
    // The tip is in the language of the captions: the UI font has its characters, the system's may not.
    if (m_bUiFont && UiFont) ::SendMessageW(m_hTooltip, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), FALSE);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    if (!m_bTooltipHasTool) {
        tool.rect = GetClientRect();
        m_bTooltipHasTool = ::SendMessageW(m_hTooltip, TTM_ADDTOOLW, 0, (LPARAM)&tool) != FALSE;
    }
    ::SendMessageW(m_hTooltip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&tool);
    ::SendMessageW(m_hTooltip, TTM_ACTIVATE, TRUE, 0);
}

bool CPngBtn::PreTranslateMessage(MSG* msg) {
    // Only a button that was given a tooltip has one, and only mouse messages concern it: making one for
    // every button at its first message cost each button a popup window as the window first painted.
    if (m_hTooltip && msg->hwnd == m_hWnd && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        ::SendMessageW(m_hTooltip, TTM_RELAYEVENT, 0, (LPARAM)msg);
    return false;
}

bool CPngBtn::OnReflectedDrawItem(DRAWITEMSTRUCT* item) {
    Paint(item->hDC, item->itemState);
    return true;
}

BOOL CPngBtn::OnEraseBkgnd(HDC) { return TRUE; }

HBRUSH CPngBtn::OnReflectedCtlColor(HDC dc, UINT) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CPngBtn::OnMouseMove(UINT, POINT) {
    if (!m_bHovering) {
        m_bHovering = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
        Invalidate();
    }
    Default();
}

void CPngBtn::OnMouseLeave() {
    m_bHovering = false;
    Invalidate();
    Default();
}

// A button moved or hidden from under a still mouse gets no leave message: its hover picture (with its
// border) would stay until the mouse came back. It is dropped when the mouse is not over it now.
void CPngBtn::DropHoverUnlessUnderMouse(const WINDOWPOS& pos) {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT placed = GetWindowRect();
    if ((pos.flags & SWP_HIDEWINDOW) || !IsWindowVisible() || !PtInRect(&placed, cursor)) {
        m_bHovering = false;
        Invalidate();
    }
}

void CPngBtn::OnLButtonDown(UINT, POINT) {
    if (m_bCheckable && m_bToggleOnPress) {
        m_bChecked = !m_bChecked;
        Invalidate();
    }
    Default();
}

bool CPngBtn::RenderInto(HDC dc, POINT origin) {
    UINT state = 0;
    if (SendMessage(BM_GETSTATE) & BST_PUSHED) state |= ODS_SELECTED;
    if (GetFocus() == m_hWnd) state |= ODS_FOCUS;
    if (!IsWindowEnabled()) state |= ODS_DISABLED;
    Render(dc, origin, state);
    return true;
}

void CPngBtn::Paint(HDC target, UINT state) {
    if (!m_imgNormal) return;  // a button without images is an invisible, clickable area
    RECT client = GetClientRect();
    OffscreenBuffer buffer(target, client.right, client.bottom);
    if (!buffer.ok()) return;
    Render(buffer.dc(), POINT{0, 0}, state);
    buffer.CopyTo(target);
}

void CPngBtn::Render(HDC dc, POINT origin, UINT state) {
    if (!m_imgNormal) return;
    RECT client = GetClientRect();
    const int width = m_imgNormal->Width();
    const int height = m_imgNormal->Height();
    const bool pressed = (state & ODS_SELECTED) != 0;
    const bool disabled = (state & ODS_DISABLED) != 0;
    const int shift = (pressed && m_bPressedOffset) ? 1 : 0;
    const int x = origin.x, y = origin.y;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, x, y, x + client.right, y + client.bottom);

    // The backdrop covers the whole button, also where a smaller state picture leaves room.
    if (m_imgBackdrop) m_imgBackdrop->Draw(dc, x, y);

    const SkinImage* image = m_imgNormal.get();
    COLORREF colour = m_clrNormal;
    int imageShift = 0;
    if (m_bCheckable && m_bChecked) {
        if (disabled) {
            image = m_imgDisable.get();
        } else {
            image = m_imgDown.get();
            colour = m_clrDown;
            imageShift = shift;
        }
    } else if (!m_bCheckable && m_bChecked) {
        image = m_imgDown.get();
        colour = m_clrDown;
    } else if (!m_bCheckable && pressed) {
        image = m_imgDown.get();
        colour = m_clrDown;
        imageShift = shift;
    } else if (m_bHovering) {
        image = m_imgOver.get();
        colour = m_clrOver;
    } else if (disabled) {
        image = m_imgDisable.get();
    }
    if (image)
        image->DrawStretched(dc, RECT{x - imageShift, y + imageShift, x + width - imageShift, y + height + imageShift});

    if (!m_bCheckable && m_imgIcon)
        m_imgIcon->Draw(dc, x + m_nIconX - shift, y + (client.bottom - m_imgIcon->Height()) / 2 + shift);

    if (!m_strCaption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour);
        HFONT shared = m_bUiFont ? UiFont : m_hSharedFont;
        ScopedSelection font(dc, shared ? shared : m_ownFont.get());
        RECT layout = m_bTextRect ? m_rcText : client;
        layout.left += m_nTextOffset;
        OffsetRect(&layout, x - shift, y + shift);
        UINT format = m_nTextFormat ? m_nTextFormat : (kCaptionFormat | (m_nTextOffset < 1 ? DT_CENTER : 0));
        DrawTextW(dc, m_strCaption.c_str(), -1, &layout, format);
    }
    if (m_bMarked) DrawMarkDot(dc, x + client.right - kMarkInset, y + kMarkInset, kMarkDiameter, m_clrMark);
    if ((state & ODS_FOCUS) && FocusCuesShown()) {
        // The keyboard's place: a bright frame just inside the button.
        DrawDebugFrame(dc, RECT{x, y, x + client.right, y + client.bottom}, kFocusFrameColour);
        DrawDebugFrame(dc, RECT{x + 1, y + 1, x + client.right - 1, y + client.bottom - 1}, kFocusFrameColour);
    }
    if (m_bFrameDebug) DrawDebugFrame(dc, RECT{x, y, x + client.right, y + client.bottom}, kButtonFrameColour);
    RestoreDC(dc, saved);
}
