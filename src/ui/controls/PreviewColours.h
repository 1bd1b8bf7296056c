#pragma once
// Colour arithmetic of the lighting previews, on Windows colour values (red in the low byte), and the
// masked picture the mouse and pad previews paint: the picture's pixels where its mask is set are blended
// with a preview colour, everything else stays as drawn.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/controls/SkinImage.h"

// Each channel times level / 10 (level in tenths).
COLORREF ScaleColour(COLORREF colour, int tenths);
// Each channel times alpha / 255.
COLORREF ScaleColourByAlpha(COLORREF colour, int alpha);
// Each channel from + pos * (to - from) / steps; `steps` 0 gives `from`.
COLORREF BlendColour(COLORREF to, COLORREF from, int steps, int pos);
// The colour at `pos` of a gradient through `count` colours spread over `length`.
COLORREF GradientColour(int count, const COLORREF* colours, int length, int pos);
// Each channel alpha * c + (1 - alpha) * o with alpha = mask / 255, rounded down.
COLORREF MaskBlend(COLORREF colour, COLORREF under, uint8_t mask);

// A picture with the places its mask lights. The frame is a copy of the picture in which the lit pixels
// take a preview colour; painting a frame touches only the lit pixels.
class CMaskedPicture {
public:
    // Takes the picture and its mask bytes (one per pixel, as many as the picture has pixels; otherwise the
    // picture has no lit places). The frame starts as the picture.
    bool Set(const SkinImage& picture, const std::vector<uint8_t>& mask);
    void Clear();
    bool HasMask() const { return !m_lit.empty(); }
    // The frame as last painted (null before Set).
    const SkinImage* Frame() const { return m_frame.get(); }
    SkinImage* Frame() { return m_frame.get(); }
    // The smallest rectangle holding every lit pixel.
    const RECT& LitBounds() const { return m_bounds; }
    // Puts the picture back into the frame (no preview).
    void Restore();
    // Paints every lit pixel with colourAt(x, y) blended over the picture.
    template <class ColourAt> void Paint(ColourAt&& colourAt) {
        uint32_t* out = m_frame->Pixels();
        for (const LitPixel& p : m_lit) {
            const COLORREF c = colourAt(p.x, p.y);
            out[p.index] = 0xFF000000u | Blend(c, p.under, p.mask);
        }
    }
    // The same with one colour for every lit pixel.
    void PaintOne(COLORREF colour);

private:
    struct LitPixel {
        int index;
        int16_t x, y;
        uint32_t under; // 0x00RRGGBB of the picture
        uint8_t mask;
    };
    static uint32_t Blend(COLORREF c, uint32_t under, uint8_t mask);

    SkinImagePtr m_picture;
    SkinImagePtr m_frame;
    std::vector<LitPixel> m_lit;
    RECT m_bounds{};
};

// Blends `colour` at `alpha` (0-255) over the rectangle of an opaque 32-bit picture (0xAARRGGBB rows of
// `width` pixels, `height` rows); the rectangle is clipped to the picture.
void BlendRect(uint32_t* pixels, int width, int height, const RECT& rect, COLORREF colour, int alpha);
// The same for a one-pixel frame along the rectangle's inside edges.
void BlendFrame(uint32_t* pixels, int width, int height, const RECT& rect, COLORREF colour, int alpha);
