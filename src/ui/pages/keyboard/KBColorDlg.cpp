/*
 * Draws the keyboard picture and handles the mouse over it. BuildEntries turns the global keyboard
 * description into key entries (a rect from the record's reserved bytes and a key code), with one
 * key optionally shaped by an outline. Compose copies the base picture into the frame image and
 * draws each key over it, and OnPaint copies that frame to the window. In colour mode the entries
 * take their colours from the running preview, which the timer steps. In key mode the frame shows
 * keys whose profile differs from the default, plus the hovered key. Clicks post the hit key to
 * the host; in colour mode a dragged band selects several keys.
 */
#include "ui/pages/keyboard/KBColorDlg.h"

#include <algorithm>
#include <cstring>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "profile/ProfileFiller.h"
#include "records/ProfileRecord.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/PreviewColours.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/OffscreenBuffer.h"

namespace {

constexpr COLORREF kMarkColour = 255;
constexpr COLORREF kFrameGrey = 0xC8C8C8;
constexpr COLORREF kDarkKeys = 0x141414;
constexpr int kPreviewKeys = 132; // the keys a preview clears first
// SetPreviewEffect refuses keyboards whose MaxEftKeyIndex exceeds this.
constexpr int kMaxPreviewKeys = 140;
constexpr int kVkEnter = 13, kVkKeypadEnter = 253;

// The virtual-key code that stands for a key record (modifier keys by their first modifier bit).
int KeyCodeOfRecord(const KeyInfo& key) {
    // Records that are not plain keyboard keys get code 0 and are left out of the preview.
    if (KeyCategoryOf(key.FunID) != kCatKeyboardKey) return 0;
    // A plain key uses Key1; when Key1 is 0 the modifier bits are tried instead.
    if (key.Modifiers == 0 && key.Key1 != 0) return key.Key1;
    static constexpr std::pair<uint8_t, int> kBits[] = {{0x01, 162}, {0x10, 163}, {0x02, 160}, {0x20, 161},
                                                        {0x04, 164}, {0x40, 165}, {0x08, 91},  {0x80, 92}};
    // The first bit in table order wins, so Modifiers 0x11 gives 162 because 0x01 is checked
    // before 0x10.
    for (auto [bit, code] : kBits)
        if (key.Modifiers & bit) return code;
    return 0;
}

bool Inside(const RECT& r, POINT p) {
    // Right and bottom edges are excluded.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

std::unique_ptr<CMainPage> CreateKeyboardColourPage(IPageHost& host) {
    return MakePage<CKBColorDlg>(host);
}

CKBColorDlg::CKBColorDlg(IPageHost& host) : CPreviewPicture(host, kSlotKeyboardLighting) {
    m_dragVariant = DragVariant::None;
}

BOOL CKBColorDlg::OnInitDialog() {
    const RECT& at = gVar.kb.rcKB;
    SetWindowPos(m_hWnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS);
    // The entries must exist before LoadPictures, because the dark key area is found by key code.
    BuildEntries();
    LoadPictures(m_host.Background());
    return TRUE;
}

void CKBColorDlg::BuildEntries() {
    // The clamp keeps a negative or oversized count inside m_keys.
    m_nKeys = std::clamp(gVar.kb.KeyCount, 0, kEntries);
    // The model knows where its keypad Enter sits in the matrix; the previews tell it from the main Enter.
    const CProfileFiller* model = m_host.Model(kKeyboardDevice);
    const int keypadEnterMatrix = model ? model->KeypadEnterMatrix() : -1;
    for (int i = 0; i < m_nKeys; ++i) {
        const KeyInfo& key = gVar.kb.defKEY[i];
        int32_t rect[4];
        // The four int32 values in reserved0 are left, top, right and bottom; memcpy reads them
        // regardless of alignment.
        memcpy(rect, key.reserved0, sizeof rect);
        m_keys[i] = KeyEntry{};
        m_keys[i].rect = RECT{rect[0], rect[1], rect[2], rect[3]};
        m_keys[i].code = KeyCodeOfRecord(key);
        // The two Enter records are told apart by matrix index. Without a model the index is -1,
        // so no key becomes 253.
        if (m_keys[i].code == kVkEnter && key.MatrixInx == keypadEnterMatrix) m_keys[i].code = kVkKeypadEnter;
    }
    // The outline is cleared first. It is set again only when the keyboard has outline points and
    // a key with matrix index UnRectKey, taking the first such key.
    SetOutline(-1, nullptr, 0);
    if (gVar.kb.nUnRectPtNum > 0)
        for (int i = 0; i < m_nKeys; ++i)
            if (gVar.kb.defKEY[i].MatrixInx == gVar.kb.UnRectKey) {
                SetOutline(i, gVar.kb.UnRectPt, gVar.kb.nUnRectPtNum);
                break;
            }
}

void CKBColorDlg::SetOutline(int index, const POINT* corners, int count) {
    m_outline.Set(corners, count);
    // An index out of range, or corners giving no outline, leave no outline key.
    m_nOutlineKey = index >= 0 && index < kEntries && m_outline.Exists() ? index : -1;
    if (m_nOutlineKey < 0) m_outline.Clear();
}

void CKBColorDlg::LoadPictures(const SkinImage* mainBackground) {
    const RECT& at = gVar.kb.rcKB;
    const int width = at.right - at.left, height = at.bottom - at.top;
    SkinImagePtr base = MakeTintedPiece(mainBackground, nullptr, 0, at);
    if (!base) base = SkinImage::Create(width, height);
    // When both the tinted piece and a blank image fail, the previous pictures stay.
    if (!base) return;
    {
        ScopedMemoryDc dc(nullptr);
        ScopedSelection select(dc.get(), base->Handle());
        if (gVar.kb.KbDrawType == 0) {
            if (SkinImagePtr picture = LoadFixedSkinImage(L"keyimg.png"))
                picture->DrawStretched(dc.get(), RECT{0, 0, width, height});
        } else {
            // The key area in dark grey from the Escape key to the keypad Enter.
            const int esc = FindKeyByCode(27), enter = FindKeyByCode(253);
            // The area needs both keys and a keypad Enter with a real rect; it spans from Escape's
            // top-left to keypad Enter's bottom-right.
            if (esc >= 0 && enter >= 0 && m_keys[enter].rect.right != 0) {
                const RECT area{m_keys[esc].rect.left, m_keys[esc].rect.top, m_keys[enter].rect.right,
                                m_keys[enter].rect.bottom};
                FillRectArgb(dc.get(), area, 0xFF000000u | kDarkKeys);
            }
        }
    }
    m_imgBase = std::move(base);
    // The frame starts as a copy of the base, and Compose draws over it.
    m_imgFrame = m_imgBase->Clone();
    Compose();
}

void CKBColorDlg::LoadSkin(const SkinImage* mainBackground) {
    LoadPictures(mainBackground);
    Invalidate();
}

void CKBColorDlg::LoadFromProfile() {
    const ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile) return;
    // The loop is also bounded by the profile's key array.
    const int keys = std::min(m_nKeys, kKbKeyCount);
    for (int i = 0; i < keys; ++i) {
        const KeyInfo& now = profile->kbKeys[i];
        const KeyInfo& def = gVar.kb.defKEY[i];
        // A key is marked when its function id, or the four bytes starting at Modifiers, differ
        // from the default record.
        const bool same = now.FunID == def.FunID && memcmp(&now.Modifiers, &def.Modifiers, 4) == 0;
        m_keys[i].mark = same ? 0 : 1;
    }
    m_nSelectedKey = -1;
    Compose();
    Invalidate();
}

void CKBColorDlg::SetMode(int mode) {
    m_nMode = mode == kKeyMode ? kKeyMode : kColourMode;
    // All colours are cleared, including preview colours; the timer is rechecked because
    // FramesWanted depends on the mode.
    for (KeyEntry& key : m_keys)
        key.colour = 0;
    m_nHover = -1;
    UpdateTimer();
    Compose();
    Invalidate();
}

void CKBColorDlg::SetKeyMark(int index, int value) {
    if (index > kEntries - 1) return;
    // A negative index means the selected key; nothing changes when no key is selected.
    if (index < 0) index = m_nSelectedKey;
    if (index < 0) return;
    m_keys[index].mark = value;
    Compose();
    Invalidate();
}

void CKBColorDlg::SetKeyColour(int index, COLORREF value) {
    if (index > kEntries - 1) return;
    if (index < 0) index = m_nSelectedKey;
    if (index < 0) return;
    m_keys[index].colour = value;
    Compose();
    Invalidate();
}

int CKBColorDlg::FindKeyByCode(int code) const {
    // Returns the first match across all kEntries slots, not only the m_nKeys in use.
    for (int i = 0; i < kEntries; ++i)
        if (m_keys[i].code == code) return i;
    return -1;
}

int CKBColorDlg::HitTest(POINT point) const {
    for (int i = 0; i < m_nKeys; ++i)
        if (i == m_nOutlineKey ? m_outline.Contains(point) : Inside(m_keys[i].rect, point)) return i;
    return -1;
}

void CKBColorDlg::SetPreviewEffect(const KbPreviewBlock& block) {
    // An oversized keyboard gets no preview, and the current one is left untouched.
    if (gVar.kb.MaxEftKeyIndex > kMaxPreviewKeys) return;
    for (int i = 0; i < kPreviewKeys && i < kEntries; ++i)
        m_keys[i].colour = 0;
    m_nSelectedKey = -1;
    std::vector<KbPreviewKey> keys;
    m_previewKeys.clear();
    for (int i = 0; i < m_nKeys; ++i) {
        if (!m_keys[i].code) continue;
        keys.push_back({m_keys[i].rect, m_keys[i].code});
        // m_previewKeys maps preview position to entry index: if entry 0 has code 0, preview key 0
        // is entry 1.
        m_previewKeys.push_back(i);
    }
    // The timer is stopped first because UpdateTimer never restarts a running timer, so the new
    // interval would otherwise not take effect.
    StopTimer();
    m_preview.Start(block, keys);
    ApplyPreviewColours();
    UpdateTimer();
    Invalidate();
}

void CKBColorDlg::StopPreview() {
    m_preview.Stop();
    UpdateTimer();
}

void CKBColorDlg::KeyReaction(int code) {
    if (!m_preview.Running() || !m_preview.Reactive()) return;
    m_preview.KeyReaction(code);
    ApplyPreviewColours();
    Invalidate();
}

bool CKBColorDlg::TakesKeyPresses() const {
    return IsWindow() && m_nMode == kColourMode && m_preview.Running() && m_preview.Reactive() && !PreviewPaused() &&
           PreviewVisible();
}

void CKBColorDlg::ApplyPreviewColours() {
    const std::vector<COLORREF>& colours = m_preview.Colours();
    const std::vector<int>& alphas = m_preview.Alphas();
    // Colours are paired by position and stop at the shorter of the two lists.
    for (size_t k = 0; k < m_previewKeys.size() && k < colours.size(); ++k) {
        KeyEntry& key = m_keys[m_previewKeys[k]];
        key.colour = colours[k];
        key.alpha = alphas[k];
    }
    Compose();
}

void CKBColorDlg::NextFrame() {
    m_preview.Step();
    ApplyPreviewColours();
    // No erase is needed because the frame is opaque; UpdateWindow paints now rather than at the
    // next idle paint.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

bool CKBColorDlg::FramesWanted() const {
    return m_nMode == kColourMode && m_preview.Running() && m_preview.Interval() > 0;
}

int CKBColorDlg::FrameInterval() const {
    return m_preview.Interval();
}

void CKBColorDlg::OnTimer(UINT_PTR id) {
    // Ticks in key mode are ignored.
    if (m_nMode != kColourMode) return;
    CPreviewPicture::OnTimer(id);
}

void CKBColorDlg::FillKey(uint32_t* px, int width, int height, int index, int inset, COLORREF colour, int alpha) const {
    if (index == m_nOutlineKey) {
        m_outline.Fill(px, width, height, colour, alpha);
        return;
    }
    const RECT& r = m_keys[index].rect;
    // In by `inset` at the left and top, by one pixel at the right and bottom.
    BlendRect(px, width, height, RECT{r.left + inset, r.top + inset, r.right - 1, r.bottom - 1}, colour, alpha);
}

void CKBColorDlg::FrameKey(uint32_t* px, int width, int height, int index, int inset, int shrink, COLORREF colour,
                           int alpha) const {
    if (index == m_nOutlineKey) {
        m_outline.Stroke(px, width, height, colour, alpha);
        return;
    }
    const RECT& r = m_keys[index].rect;
    BlendFrame(px, width, height, RECT{r.left + inset, r.top + inset, r.right - shrink, r.bottom - shrink}, colour,
               alpha);
}

void CKBColorDlg::Compose() {
    if (!m_imgBase || !m_imgFrame) return;
    const int width = m_imgBase->Width(), height = m_imgBase->Height();
    uint32_t* px = m_imgFrame->Pixels();
    // Each compose starts from the base, so earlier colours and marks never pile up.
    memcpy(px, m_imgBase->Pixels(), sizeof(uint32_t) * static_cast<size_t>(width) * height);
    const bool framed = gVar.kb.FrameKey != 0;
    for (int i = 0; i < m_nKeys; ++i) {
        const KeyEntry& key = m_keys[i];
        const bool outline = i == m_nOutlineKey;
        // Colour 0 means unlit, so such a key is left as the base shows it.
        if (m_nMode == kColourMode && key.colour) {
            const int a = key.alpha;
            if (framed) {
                // Fill (left + 1, top + 1, width - 2, height - 2); frame (left, top, width - 1, height - 1).
                FillKey(px, width, height, i, 1, key.colour, a);
                FrameKey(px, width, height, i, 0, 1, kFrameGrey, a);
            } else {
                // Soft: fill (left + 2, top + 2, width - 3, height - 3), frames at 3/4 and half the alpha.
                const int b = a - a / 4;
                FillKey(px, width, height, i, 2, key.colour, a);
                // An outline key gets only its fill in the soft style.
                if (!outline) {
                    FrameKey(px, width, height, i, 1, 1, key.colour, b);
                    FrameKey(px, width, height, i, 0, 0, key.colour, b - b / 3);
                }
            }
        }
        if (m_nMode == kKeyMode) {
            if (key.mark) FrameKey(px, width, height, i, 0, 0, kMarkColour, 255);
            if (key.colour) {
                const int a = key.alpha, b = a - a / 4;
                FillKey(px, width, height, i, 2, key.colour, a);
                if (!outline) FrameKey(px, width, height, i, 1, 1, key.colour, b);
            }
        }
    }
    // The hover frame is drawn after all keys, so it lies on top.
    if (m_nMode == kKeyMode && m_nHover >= 0) FrameKey(px, width, height, m_nHover, 0, 0, gVar.kb.ClrKeyOv, 255);
    if (m_bSelecting && !IsRectEmpty(&m_rcBand)) BlendFrame(px, width, height, m_rcBand, kFrameGrey, 255);
}

void CKBColorDlg::OnPaint() {
    PaintScope paint(m_hWnd);
    if (!m_imgFrame) return;
    // The frame is opaque and covers the page: one copy.
    ScopedMemoryDc dc(paint.dc());
    ScopedSelection select(dc.get(), m_imgFrame->Handle());
    BitBlt(paint.dc(), 0, 0, m_imgFrame->Width(), m_imgFrame->Height(), dc.get(), 0, 0, SRCCOPY);
}

void CKBColorDlg::OnMouseMove(UINT, POINT point) {
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        // Leave tracking is asked for once per entry; OnMouseLeave clears the flag so the next
        // move asks again.
        m_bTracking = TrackMouseEvent(&track) != FALSE;
    }
    if (m_bSelecting) {
        // Once the pointer has moved off the start point, m_bMoved stays true for the rest of the
        // drag.
        m_bMoved = m_bMoved || point.x != m_ptStart.x || point.y != m_ptStart.y;
        m_rcBand = RECT{std::min(m_ptStart.x, point.x), std::min(m_ptStart.y, point.y), std::max(m_ptStart.x, point.x),
                        std::max(m_ptStart.y, point.y)};
        Compose();
        Invalidate();
        return;
    }
    const int hit = HitTest(point);
    // Nothing is redrawn while the hover is unchanged; only key mode draws the hover frame.
    if (hit == m_nHover) return;
    m_nHover = hit;
    if (m_nMode == kKeyMode) {
        Compose();
        Invalidate();
    }
}

void CKBColorDlg::OnLButtonDown(UINT, POINT point) {
    // A band can only start in colour mode, and only when selection is allowed.
    if (m_bSelectionAllowed && m_nMode == kColourMode) {
        m_bSelecting = true;
        m_bMoved = false;
        m_ptStart = point;
        m_rcBand = RECT{point.x, point.y, point.x, point.y};
        SetCapture(m_hWnd);
    }
}

void CKBColorDlg::OnLButtonUp(UINT, POINT point) {
    WriteLog(L"OnLButtonUp: m_bSelecting");
    const bool wasSelecting = m_bSelecting;
    if (wasSelecting) ReleaseCapture();
    m_bSelecting = false;
    // The band must be wider than the width of entry 0's key; otherwise the release counts as a
    // click.
    const int keyWidth = m_nKeys > 0 ? m_keys[0].rect.right - m_keys[0].rect.left : 0;
    if (wasSelecting && m_bMoved && m_rcBand.right - m_rcBand.left > keyWidth) {
        std::fill(m_selected.begin(), m_selected.end(), int16_t(-1));
        size_t count = 0;
        for (int i = 0; i < kEntries; ++i) {
            const RECT& r = m_keys[i].rect;
            if (IsRectEmpty(&r)) continue;
            // A key is taken when any of its corners lies inside the band (band edges half-open,
            // as in Inside).
            const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
            for (POINT c : corners)
                if (Inside(m_rcBand, c)) {
                    // The list was filled with -1 first, so the first -1 ends it.
                    m_selected[count++] = static_cast<int16_t>(i);
                    break;
                }
        }
        m_rcBand = RECT{};
        ::PostMessageW(m_host.Window(), kMsgKeyboardKeysBanded, 0, 0);
        Compose();
        Invalidate();
        return;
    }
    m_rcBand = RECT{};
    const int hit = HitTest(point);
    // A click on no key clears the selection and posts nothing.
    if (hit != m_nSelectedKey) {
        m_nSelectedKey = hit;
        Invalidate();
    }
    if (hit >= 0) ::PostMessageW(m_host.Window(), kMsgKeyboardKeyClick, static_cast<WPARAM>(hit), 0);
}

void CKBColorDlg::OnMouseLeave() {
    m_bTracking = false;
    // Leaving the window drops a band in progress and the hover.
    m_bSelecting = false;
    m_rcBand = RECT{};
    m_nHover = -1;
    Compose();
    Invalidate();
}

LRESULT CKBColorDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgKeyboardColourMode:
        // A nonzero wParam selects colour mode, zero selects key mode.
        SetMode(wParam ? kColourMode : kKeyMode);
        return 0;
    default:
        break;
    }
    return CPreviewPicture::WindowProc(msg, wParam, lParam);
}
