#pragma once
// The outline of a keyboard key that is not a rectangle (an L-shaped Enter, say): a polygon in page
// coordinates whose corners are joined by straight lines. It answers whether a point lies on the key and
// paints the key's fill and its one-pixel line into an opaque 32-bit picture, the way rectangular keys are
// painted by BlendRect and BlendFrame.

#include <windows.h>

#include <cstdint>
#include <vector>

class CKeyOutline {
public:
    // Fewer than three corners give no outline.
    void Set(const POINT* corners, int count);
    void Clear() { m_corners.clear(); }
    bool Exists() const { return !m_corners.empty(); }
    const std::vector<POINT>& Corners() const { return m_corners; }

    // Whether the pixel at `point` lies inside the outline (its centre, by the even-odd rule).
    bool Contains(POINT point) const;
    // Blends `colour` at `alpha` over every pixel inside the outline.
    void Fill(uint32_t* pixels, int width, int height, COLORREF colour, int alpha) const;
    // Blends `colour` at `alpha` over the one-pixel lines from corner to corner (the last back to the first).
    void Stroke(uint32_t* pixels, int width, int height, COLORREF colour, int alpha) const;

private:
    std::vector<POINT> m_corners;
};
