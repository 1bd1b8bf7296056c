#pragma once
// The skinned slider: CPngSliderBar, the track (a child of the page), and CPngSlider, the thumb (a child of
// the track) that the user drags. The thumb snaps to whole positions between a minimum and a maximum;
// positions may stand for other values through a value table, and their pixel places may be given as a
// scale. The page hears of changes by kMsgSliderSet (2048: value set) and kMsgSliderChanging (2049: value
// changing during a drag of a live slider), wParam = the value, lParam = the slider id.

#include <vector>

#include "ui/controls/SkinImage.h"
#include "ui/controls/SliderScale.h"
#include "ui/framework/Wnd.h"

inline constexpr UINT kMsgSliderSet = 2048;
inline constexpr UINT kMsgSliderChanging = 2049;
inline constexpr int kMaxSliderEntries = 250;

class CPngSliderBar;

class CPngSlider : public CWnd {
public:
    // The thumb window as a child of the track, at its image's size (an absent image gives an empty one).
    bool CreateThumb(CPngSliderBar& track, const SkinImage* thumb, UINT id);

    // Pixel places of the positions from the minimum on (at most 250 kept). A count other than
    // maximum - minimum + 1 is warned about and stored anyway.
    void SetScalePos(int count, const int* places);
    // Spreads `count` places evenly over `length` for a thumb of `thumbSize` (see EvenScalePlaces) and sets
    // them; a step list that does not fit is warned about and leaves the scale as it was.
    bool MakeEvenScale(int length, int thumbSize, int count);
    // Values the positions stand for (position minimum + i stands for values[i]); at most 250; count 0 removes
    // the table.
    void SetValueTable(int count, const int* values);
    void SetRange(int minimum, int maximum);
    // Sets the position that stands for `value` (none: nothing changes), moves the thumb, updates the fill,
    // and with notify posts kMsgSliderSet through the track to the page.
    void SetPos(int value, bool notify);
    // The value of the current position, or 0 when it lies outside the range.
    int GetValue() const;
    int GetPosition() const { return m_nPos; }
    // The value a position stands for.
    int ValueOfPosition(int position) const;
    SliderGeometry Geometry() const;
    // Paints the thumb over a plain colour instead of the track under it.
    void SetPlainBackground(COLORREF colour) {
        m_bPlainBack = true;
        m_clrPlainBack = colour;
    }
    const SkinImage* ThumbImage() const { return m_imgThumb.get(); }
    int ThumbSize() const;  // along the track

    UINT m_nId = 0;
    bool m_bVertical = false;
    bool m_bLive = false;
    int m_nThumbOffset = 0;  // fixed coordinate across the track (top when horizontal, left when vertical)

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;

private:
    friend class CPngSliderBar;
    void PlaceThumbAtPosition();
    // Moves the thumb to `start` along the track and the track's fill to `fillLength`.
    void MoveThumb(int start, int fillLength);
    // Moves the thumb so that its centre lies at `centre` along the track (kept inside the track).
    void MoveThumbCentre(int centre);
    int ThumbCentre() const;
    void PostToTrack(UINT msg, int value);

    CPngSliderBar* m_pTrack = nullptr;
    SkinImagePtr m_imgThumb;
    std::vector<int> m_values;
    std::vector<int> m_scale;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPos = 0;
    bool m_bDragging = false;
    int m_nGrab = 0;           // grab point inside the thumb, along the track
    int m_nLastReported = 0;
    bool m_bPlainBack = false;
    COLORREF m_clrPlainBack = 0;
};

class CPngSliderBar : public CWnd {
public:
    CPngSliderBar() = default;

    // Creates the track (child, visible) at `rect` of the parent and its thumb. `track` and `fill` are the
    // track picture and the fill picture, already composed over the page's backdrop; `mark` is the
    // scale-mark image (may be null). Fails with "Create slider failed" when the thumb cannot be made.
    bool CreateTrack(HWND parent, const RECT& rect, UINT id, SkinImagePtr track, SkinImagePtr fill,
                     const SkinImage* thumb);
    void SetMark(const SkinImage* mark, POINT offset);
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_bDisabled; }
    int Length() const;  // along the track
    int FillLength() const { return m_nFillLength; }

    // Draws the track as it looks now (picture, fill, marks) into `dc`, shifted by (dx, dy): the thumb
    // paints the piece under itself with it.
    void PaintTrack(HDC dc, int dx, int dy) const;
    // The track, its debug frames and the thumb at `origin` of `dc`.
    bool RenderInto(HDC dc, POINT origin) override;

    CPngSlider m_thumb;
    UINT m_nId = 0;
    bool m_bNotifyByThumb = false;
    bool m_bFrameDebug = false;
    // The fill runs from the thumb to the far end of the track (a bar whose values grow towards that end).
    bool m_bFillToEnd = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonUp(UINT flags, POINT point) override;

private:
    friend class CPngSlider;
    void SetFillLength(int length);
    void Render(HDC dc, POINT origin, bool withThumb) const;

    SkinImagePtr m_imgTrack;
    SkinImagePtr m_imgFill;
    SkinImagePtr m_imgMark;
    POINT m_ptMarkOffset{};
    int m_nFillLength = 0;
    bool m_bDisabled = false;
};
