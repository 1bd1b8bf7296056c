/*
 * Keeps a skinned slider as two windows. The track (CPngSliderBar) owns its thumb (CPngSlider) as
 * a member, and the thumb points back to the track. Positions become pixel places through
 * PlaceOfPosition, and pixel places become positions through NearestPosition, both fed by the
 * thumb's Geometry(). Each thumb move also sets the track's fill length, so the track repaints its
 * fill up to the thumb. Notifications go from the thumb to the track by PostMessage; the track's
 * WindowProc posts them on to the page with the track's own id. The track window must exist before
 * CreateThumb, because the thumb is its child and is sized to its client area.
 */
#include "ui/controls/PngSlider.h"

#include <algorithm>

#include "app/SystemMessageBox.h"
#include "ui/controls/PngBtn.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/OffscreenBuffer.h"

namespace {
// Pure red in COLORREF's 0x00BBGGRR order; used for the track's debug frame and its scale lines.
const COLORREF kSliderFrameColour = 0x0000FF;
}

// ---- the thumb ----

bool CPngSlider::CreateThumb(CPngSliderBar& track, const SkinImage* thumb, UINT id) {
    // Stored before the window is made, because PlaceThumbAtPosition and Geometry need the track.
    m_pTrack = &track;
    m_nId = id;
    RECT area = track.GetClientRect();
    // The thumb is cut to at most the track's client size: a 20x30 thumb on a 200x16 track becomes
    // 20x16.
    int width = std::min(ImageWidth(thumb), static_cast<int>(area.right));
    int height = std::min(ImageHeight(thumb), static_cast<int>(area.bottom));
    m_imgThumb = thumb ? thumb->Crop(0, 0, width, height) : nullptr;
    // From here on the thumb always has an image, so ThumbSize is at least 1.
    if (!m_imgThumb) m_imgThumb = SkinImage::Create(1, 1);  // an empty thumb of its own
    if (!CreateEx(0, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, ImageWidth(m_imgThumb.get()),
                  ImageHeight(m_imgThumb.get())}, track.m_hWnd, id))
        return false;
    // Only now does m_hWnd exist, so this call actually moves the thumb to m_nPos.
    PlaceThumbAtPosition();
    return true;
}

void CPngSlider::SetScalePos(int count, const int* places) {
    // A mismatch only warns; the places are stored anyway.
    if (count != m_nMax - m_nMin + 1)
        SystemMessageBox(m_hWnd, L"CPngSlider::SetScalePos  dwScale and Range unmatch!", L"Warning", MB_OK);
    // Keeps at most 250 places; a null `places` leaves the scale empty.
    int kept = std::clamp(count, 0, kMaxSliderEntries);
    m_scale.assign(places, places + (places ? kept : 0));
    PlaceThumbAtPosition();
    // The track draws scale marks at these places, so it must repaint.
    if (m_pTrack) m_pTrack->Invalidate();
}

bool CPngSlider::MakeEvenScale(int length, int thumbSize, int count) {
    std::vector<int> places;
    // On failure SetScalePos is not reached, so the old scale stays.
    if (!EvenScalePlaces(length, thumbSize, count, &places)) {
        SystemMessageBox(m_hWnd, L"CPngSlider::average_scale_on_bar error", L"Warning", MB_OK);
        return false;
    }
    SetScalePos(count, places.data());
    return true;
}

void CPngSlider::SetValueTable(int count, const int* values) {
    // As in SetScalePos: at most 250 entries; a null `values` or a count of 0 empties the table,
    // so each position stands for itself.
    int kept = std::clamp(count, 0, kMaxSliderEntries);
    m_values.assign(values, values + (values ? kept : 0));
}

void CPngSlider::SetRange(int minimum, int maximum) {
    m_nMin = minimum;
    // A maximum below the minimum leaves a single position: SetRange(5, 2) gives 5..5, and the
    // current position is pulled into the new range.
    m_nMax = std::max(minimum, maximum);
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    PlaceThumbAtPosition();
}

int CPngSlider::ValueOfPosition(int position) const {
    // Without a table a position is its own value. With a table, an index past its end gives 0; a
    // position below the minimum wraps to a huge size_t and also gives 0. For example, with
    // minimum 0 and table {10, 20, 30}, position 1 gives 20 and position 3 gives 0.
    size_t index = static_cast<size_t>(position - m_nMin);
    if (m_values.empty()) return position;
    return index < m_values.size() ? m_values[index] : 0;
}

int CPngSlider::GetValue() const {
    if (m_nPos < m_nMin || m_nPos > m_nMax) return 0;
    return ValueOfPosition(m_nPos);
}

SliderGeometry CPngSlider::Geometry() const {
    // `scale` points into m_scale, so it only stays valid while the thumb lives and its scale is
    // unchanged. Without a track the length is 0.
    SliderGeometry g;
    g.minimum = m_nMin;
    g.maximum = m_nMax;
    g.length = m_pTrack ? m_pTrack->Length() : 0;
    g.scale = &m_scale;
    return g;
}

void CPngSlider::SetPos(int value, bool notify) {
    // With a table the position is the index of the first entry equal to `value`, so duplicate
    // values always pick the earlier position. For example, with minimum 2 and table {10, 20, 30},
    // value 20 gives position 3.
    int position = value;
    if (!m_values.empty()) {
        auto found = std::find(m_values.begin(), m_values.end(), value);
        if (found == m_values.end()) return;  // a value not in the table changes nothing
        position = m_nMin + static_cast<int>(found - m_values.begin());
    }
    m_nPos = std::clamp(position, m_nMin, m_nMax);
    PlaceThumbAtPosition();
    // GetValue reports the clamped position's value. The message goes to the track, which posts it
    // on to the page.
    if (notify) PostToTrack(kMsgSliderSet, GetValue());
}

int CPngSlider::ThumbSize() const { return m_bVertical ? ImageHeight(m_imgThumb.get()) : ImageWidth(m_imgThumb.get()); }

int CPngSlider::ThumbCentre() const {
    if (!m_hWnd) return 0;
    // GetRectInParent gives the thumb in track coordinates; integer halving puts the centre of an
    // even size on its right or lower half.
    RECT rc = GetRectInParent();
    return m_bVertical ? rc.top + (rc.bottom - rc.top) / 2 : rc.left + (rc.right - rc.left) / 2;
}

void CPngSlider::MoveThumb(int start, int fillLength) {
    int width = ImageWidth(m_imgThumb.get());
    int height = ImageHeight(m_imgThumb.get());
    // m_nThumbOffset fixes the coordinate across the track; only the one along it moves.
    if (m_bVertical)
        MoveWindow(m_nThumbOffset, start, width, height);
    else
        MoveWindow(start, m_nThumbOffset, width, height);
    // SetFillLength repaints the track only when the length changes.
    m_pTrack->SetFillLength(fillLength);
}

void CPngSlider::MoveThumbCentre(int centre) {
    if (!m_hWnd || !m_pTrack) return;
    const int size = ThumbSize();
    // The upper bound is never below 0, so clamp's bounds stay ordered even when the thumb is
    // longer than the track. For example, a 200-pixel track, a 20-pixel thumb and centre 195 give
    // start 180.
    int start = std::clamp(centre - size / 2, 0, std::max(0, m_pTrack->Length() - size));  // never leaves the track
    // The fill reaches the thumb's centre: 180 + 10 = 190 in that example.
    MoveThumb(start, start + size / 2);
}

void CPngSlider::PlaceThumbAtPosition() {
    if (!m_hWnd || !m_pTrack) return;
    // The place is the thumb's centre, so the thumb starts half its size before it. Unlike
    // MoveThumbCentre, this start is not clamped to the track.
    int place = PlaceOfPosition(Geometry(), m_nPos);
    MoveThumb(place - ThumbSize() / 2, place);
}

void CPngSlider::PostToTrack(UINT msg, int value) {
    // Nothing is sent before the track window exists. wParam carries the value and lParam the
    // thumb's id; the track swaps in its own id when it posts the message on.
    if (m_pTrack && m_pTrack->m_hWnd) m_pTrack->PostMessage(msg, static_cast<WPARAM>(value), m_nId);
}

// OnPaint covers the whole client area from the offscreen buffer, so nothing is erased here.
BOOL CPngSlider::OnEraseBkgnd(HDC) { return TRUE; }

void CPngSlider::OnPaint() {
    PaintScope paint(m_hWnd);
    RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom);
    // If no buffer can be made, the thumb stays unpainted for this paint.
    if (!buffer.ok()) return;
    if (m_bPlainBack) {
        ScopedBrush brush(CreateSolidBrush(m_clrPlainBack));
        FillRect(buffer.dc(), &client, brush.get());
    } else if (m_pTrack) {
        RECT at = GetRectInParent();
        // The track is drawn shifted by minus the thumb's place, so the piece under the thumb
        // lands at the buffer's origin: a thumb at (40, 2) draws the track at (-40, -2).
        m_pTrack->PaintTrack(buffer.dc(), -at.left, -at.top);
    }
    // Drawn over the track piece, so transparent parts of the thumb show the track.
    if (m_imgThumb) m_imgThumb->Draw(buffer.dc(), 0, 0);
    buffer.CopyTo(paint.dc());
}

void CPngSlider::OnLButtonDown(UINT, POINT point) {
    // On a disabled track a press starts no drag.
    if (m_pTrack && m_pTrack->IsDisabled()) return;
    // Capture keeps mouse moves and the release coming while the cursor is outside the thumb.
    SetCapture(m_hWnd);
    m_bDragging = true;
    m_nGrab = m_bVertical ? point.y : point.x;
    // The live reports in OnMouseMove then post only real changes from this position.
    m_nLastReported = m_nPos;
}

void CPngSlider::OnMouseMove(UINT, POINT point) {
    if (!m_bDragging || !m_pTrack) return;
    POINT inTrack = point;
    // The thumb itself moves while it is dragged, so the point is taken into the fixed track
    // coordinates.
    MapWindowPoints(m_hWnd, m_pTrack->m_hWnd, &inTrack, 1);
    int along = m_bVertical ? inTrack.y : inTrack.x;
    // Keeps the grab point under the cursor. Grabbed at 5 in a 20-pixel thumb with the cursor at
    // 100, the centre is 105 and the thumb starts at 95.
    MoveThumbCentre(along - m_nGrab + ThumbSize() / 2);
    // Repaints the invalidated fill at once, instead of when the drag ends.
    m_pTrack->UpdateWindow();
    if (m_bLive) {
        // Posts kMsgSliderChanging only when the nearest position differs from the last one
        // reported.
        int position = NearestPosition(Geometry(), ThumbCentre());
        if (position != m_nLastReported) {
            m_nLastReported = position;
            PostToTrack(kMsgSliderChanging, ValueOfPosition(position));
        }
    }
}

void CPngSlider::OnLButtonUp(UINT, POINT) {
    if (!m_bDragging) return;
    m_bDragging = false;
    ReleaseCapture();
    // The position is taken from where the thumb ended up, which is clamped inside the track, not
    // from the cursor.
    int position = NearestPosition(Geometry(), ThumbCentre());
    if (position != m_nPos) {
        // SetPos maps the value back to a position, places the thumb exactly there and posts
        // kMsgSliderSet.
        SetPos(ValueOfPosition(position), true);
    } else {
        PlaceThumbAtPosition();  // back onto its place: a thumb never rests between positions
    }
}

// ---- the track ----

bool CPngSliderBar::CreateTrack(HWND parent, const RECT& rect, UINT id, SkinImagePtr track, SkinImagePtr fill,
                                const SkinImage* thumb) {
    // The images are kept before the window exists, because the thumb is cut to the track's client
    // size as soon as it is made.
    m_nId = id;
    m_imgTrack = std::move(track);
    m_imgFill = std::move(fill);
    // WS_CLIPCHILDREN keeps the track's painting off the thumb window.
    if (!CreateEx(0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id)) return false;
    if (!m_thumb.CreateThumb(*this, thumb, id)) {
        SystemMessageBox(parent, L"Create slider failed", L"Warrning", MB_OK);
        // A track without a thumb is not kept.
        DestroyWindow();
        return false;
    }
    return true;
}

void CPngSliderBar::SetMark(const SkinImage* mark, POINT offset) {
    // Cloned, so the caller's image need not outlive the track.
    m_imgMark = mark ? mark->Clone() : nullptr;
    m_ptMarkOffset = offset;
    Invalidate();
}

void CPngSliderBar::SetDisabled(bool disabled) {
    // A disabled track ignores clicks here and drags in the thumb.
    m_bDisabled = disabled;
    Invalidate();
}

int CPngSliderBar::Length() const {
    if (!m_hWnd) return 0;
    RECT rc = GetClientRect();
    // Across or along is decided by the thumb's orientation; before the window exists the length
    // is 0.
    return m_thumb.m_bVertical ? rc.bottom : rc.right;
}

void CPngSliderBar::SetFillLength(int length) {
    if (length == m_nFillLength) return;
    m_nFillLength = length;
    Invalidate();
}

void CPngSliderBar::PaintTrack(HDC dc, int dx, int dy) const {
    RECT client = GetClientRect();
    if (m_imgTrack) m_imgTrack->Draw(dc, dx, dy);
    // Fill to the end: the fill picture is drawn from the fill length on to the end of the smaller
    // of picture and client. A 200-pixel picture on a 200-pixel track with fill length 60 draws
    // 140 pixels from x 60. A negative length counts as 0.
    if (m_imgFill && m_bFillToEnd) {
        const bool vertical = m_thumb.m_bVertical;
        const int from = std::max(m_nFillLength, 0);
        int w = vertical ? std::min<int>(m_imgFill->Width(), client.right)
                         : std::min<int>(m_imgFill->Width(), client.right) - from;
        int h = vertical ? std::min<int>(m_imgFill->Height(), client.bottom) - from
                         : std::min<int>(m_imgFill->Height(), client.bottom);
        const int x = vertical ? 0 : from, y = vertical ? from : 0;
        if (w > 0 && h > 0) m_imgFill->Draw(dc, dx + x, dy + y, w, h, x, y, w, h);
    } else if (m_imgFill && m_nFillLength > 0) {
        const bool vertical = m_thumb.m_bVertical;
        int w = vertical ? std::min<int>(m_imgFill->Width(), client.right) : std::min(m_nFillLength, m_imgFill->Width());
        int h = vertical ? std::min(m_nFillLength, m_imgFill->Height()) : std::min<int>(m_imgFill->Height(), client.bottom);
        if (w > 0 && h > 0) m_imgFill->Draw(dc, dx, dy, w, h, 0, 0, w, h);
    }
    if (m_imgMark) {
        for (int place : m_thumb.m_scale) {
            // Each mark is centred on its scale place along the track; across the track only the
            // offset places it.
            int x = m_thumb.m_bVertical ? m_ptMarkOffset.x : place + m_ptMarkOffset.x - m_imgMark->Width() / 2;
            int y = m_thumb.m_bVertical ? place + m_ptMarkOffset.y - m_imgMark->Height() / 2 : m_ptMarkOffset.y;
            m_imgMark->Draw(dc, x + dx, y + dy);
        }
    }
}

BOOL CPngSliderBar::OnEraseBkgnd(HDC) { return TRUE; }

void CPngSliderBar::Render(HDC dc, POINT origin, bool withThumb) const {
    RECT client = GetClientRect();
    // SaveDC and RestoreDC undo the clip, so the caller's DC comes back unchanged.
    int saved = SaveDC(dc);
    // Clipped to the track's rectangle at `origin`, so marks or the thumb drawn partly outside it
    // stay inside.
    IntersectClipRect(dc, origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
    PaintTrack(dc, origin.x, origin.y);
    if (m_bFrameDebug) {
        DrawDebugFrame(dc, RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom},
                       kSliderFrameColour);
        ScopedPen pen(CreatePen(PS_SOLID, 1, kSliderFrameColour));
        ScopedSelection select(dc, pen.get());
        // The debug drawing adds a line across the track at each scale place.
        for (int place : m_thumb.m_scale) {
            if (m_thumb.m_bVertical) {
                MoveToEx(dc, origin.x, origin.y + place, nullptr);
                LineTo(dc, origin.x + client.right, origin.y + place);
            } else {
                MoveToEx(dc, origin.x + place, origin.y, nullptr);
                LineTo(dc, origin.x + place, origin.y + client.bottom);
            }
        }
    }
    // A hidden thumb is left out; its image is drawn at its place inside the track.
    if (withThumb && m_thumb.IsWindowVisible() && m_thumb.m_imgThumb) {
        RECT at = m_thumb.GetRectInParent();
        m_thumb.m_imgThumb->Draw(dc, origin.x + at.left, origin.y + at.top);
    }
    RestoreDC(dc, saved);
}

bool CPngSliderBar::RenderInto(HDC dc, POINT origin) {
    // The thumb window paints only itself, so drawing into a foreign DC adds the thumb here.
    Render(dc, origin, true);
    return true;
}

void CPngSliderBar::OnPaint() {
    PaintScope paint(m_hWnd);
    RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom);
    if (!buffer.ok()) return;
    Render(buffer.dc(), POINT{0, 0}, false);  // the thumb window paints itself
    buffer.CopyTo(paint.dc());
}

void CPngSliderBar::OnLButtonUp(UINT, POINT point) {
    if (m_bDisabled) return;
    // A click on the track (not on the thumb window, which takes its own clicks) jumps to the
    // nearest position.
    int position = NearestPosition(m_thumb.Geometry(), m_thumb.m_bVertical ? point.y : point.x);
    int value = m_thumb.ValueOfPosition(position);
    // Either the thumb posts kMsgSliderSet through this track, or the next line posts it straight
    // to the parent; one of the two applies.
    m_thumb.SetPos(value, m_bNotifyByThumb);
    if (!m_bNotifyByThumb) ::PostMessageW(GetParent(), kMsgSliderSet, static_cast<WPARAM>(value), m_nId);
}

LRESULT CPngSliderBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgSliderSet || msg == kMsgSliderChanging) {
        // From the thumb: pass on to the page with the track's id.
        ::PostMessageW(GetParent(), msg, wParam, m_nId);
        // Handled here; these messages do not reach the default handling.
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
