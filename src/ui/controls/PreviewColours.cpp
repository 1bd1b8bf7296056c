/*
 * Colour arithmetic for previews, on COLORREF values (0x00BBGGRR) and on 32-bit pixels
 * (0xAARRGGBB): scaling, two-colour blends, multi-stop gradients and mask blends. CMaskedPicture
 * keeps a picture, a working frame cloned from it, and a list of the mask's lit pixels with their
 * original colours and mask weights, for painting them again; Restore brings back the unpainted
 * look. BlendRect and BlendFrame blend a colour into a row-major pixel buffer over a clipped
 * rectangle or its one-pixel outline.
 */
#include "ui/controls/PreviewColours.h"

#include <algorithm>
#include <cstring>

namespace {

int Channel(COLORREF c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}
// Each channel is saturated to 0..255, so a result past either end sticks there: a red of 200
// scaled by 15 tenths gives 300, stored as 255.
COLORREF FromChannels(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<COLORREF>(std::clamp(v, 0, 255)); };
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

} // namespace

// 10 tenths keeps the colour and 5 halves it (0x808080 gives 0x404040); any negative factor gives
// black.
COLORREF ScaleColour(COLORREF colour, int tenths) {
    return FromChannels(Channel(colour, 0) * tenths / 10, Channel(colour, 8) * tenths / 10,
                        Channel(colour, 16) * tenths / 10);
}

// Alpha 255 keeps the colour and 0 gives black.
COLORREF ScaleColourByAlpha(COLORREF colour, int alpha) {
    return FromChannels(Channel(colour, 0) * alpha / 255, Channel(colour, 8) * alpha / 255,
                        Channel(colour, 16) * alpha / 255);
}

COLORREF BlendColour(COLORREF to, COLORREF from, int steps, int pos) {
    // Steps 0 returns `from` unchanged.
    if (steps == 0) return from;
    auto mix = [&](int shift) {
        const int f = Channel(from, shift);
        // Moves pos/steps of the way from `from` to `to`, truncating: from 0 to 200 in 4 steps,
        // pos 1 gives 50.
        return f + pos * (Channel(to, shift) - f) / steps;
    };
    return FromChannels(mix(0), mix(8), mix(16));
}

COLORREF GradientColour(int count, const COLORREF* colours, int length, int pos) {
    if (count <= 0) return 0;
    if (count == 1) return colours[0];
    // Stops are spaced evenly; if the length is shorter than the number of gaps, every position
    // gets the first colour.
    const int segment = length / (count - 1);
    if (segment <= 0) return colours[0];
    // A pos past either end uses the first or last segment and runs past its stop, held at 0..255
    // by FromChannels. For example, 3 colours over length 100 give segments of 50, and pos 75
    // blends colours[1] to colours[2] at 25 of 50.
    const int f = std::clamp(pos / segment, 0, count - 2);
    return BlendColour(colours[f + 1], colours[f], segment, pos - segment * f);
}

COLORREF MaskBlend(COLORREF colour, COLORREF under, uint8_t mask) {
    // Mask 255 gives `colour`, mask 0 gives `under`, and 128 about half of each.
    auto mix = [&](int shift) { return (mask * Channel(colour, shift) + (255 - mask) * Channel(under, shift)) / 255; };
    return FromChannels(mix(0), mix(8), mix(16));
}

uint32_t CMaskedPicture::Blend(COLORREF c, uint32_t under, uint8_t mask) {
    // COLORREF is 0x00BBGGRR, the frame's pixels 0xAARRGGBB.
    const uint32_t r = (mask * (c & 0xFF) + (255 - mask) * ((under >> 16) & 0xFF)) / 255;
    const uint32_t g = (mask * ((c >> 8) & 0xFF) + (255 - mask) * ((under >> 8) & 0xFF)) / 255;
    const uint32_t b = (mask * ((c >> 16) & 0xFF) + (255 - mask) * (under & 0xFF)) / 255;
    return (r << 16) | (g << 8) | b;
}

bool CMaskedPicture::Set(const SkinImage& picture, const std::vector<uint8_t>& mask) {
    Clear();
    m_picture = picture.Clone();
    m_frame = m_picture ? m_picture->Clone() : nullptr; // shares the pixels until the first frame is painted
    // On failure nothing of an earlier state is kept.
    if (!m_picture || !m_frame) {
        Clear();
        return false;
    }
    const int width = picture.Width(), height = picture.Height();
    // A mask of the wrong size leaves no lit pixels: the picture is set, but painting has nothing
    // to change.
    if (mask.size() != static_cast<size_t>(width) * height) return true;
    RECT bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            if (!mask[index]) continue;
            // Keeps the pixel's RGB without alpha, so the original colour stays available after
            // the frame is painted.
            m_lit.push_back({index, static_cast<int16_t>(x), static_cast<int16_t>(y), picture.ArgbAt(x, y) & 0xFFFFFFu,
                             mask[index]});
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    // With no lit pixels the bounds stay an empty rectangle.
    if (!m_lit.empty()) m_bounds = bounds;
    return true;
}

void CMaskedPicture::Clear() {
    m_picture.reset();
    m_frame.reset();
    m_lit.clear();
    m_bounds = RECT{};
}

void CMaskedPicture::Restore() {
    // Does nothing before a successful Set.
    if (!m_picture || !m_frame) return;
    // The frame shares the picture's pixels again (and gives its own back) until the next frame is painted.
    if (SkinImagePtr frame = m_picture->Clone()) m_frame = std::move(frame);
}

void CMaskedPicture::PaintOne(COLORREF colour) {
    // Passes Paint a function that gives `colour` for any two ints it receives.
    Paint([colour](int, int) { return colour; });
}

void BlendRect(uint32_t* pixels, int width, int height, const RECT& rect, COLORREF colour, int alpha) {
    // Alpha is held to 0..255 and the rectangle is cut to the buffer, so any rectangle can be
    // passed; an empty result returns at once.
    alpha = std::clamp(alpha, 0, 255);
    const int left = std::max<int>(0, rect.left), top = std::max<int>(0, rect.top);
    const int right = std::min<int>(width, rect.right), bottom = std::min<int>(height, rect.bottom);
    if (alpha == 0 || left >= right || top >= bottom) return;
    // GetRValue and its siblings read the COLORREF; each channel is multiplied by alpha once,
    // outside the loop.
    const uint32_t r = GetRValue(colour) * alpha, g = GetGValue(colour) * alpha, b = GetBValue(colour) * alpha;
    const uint32_t keep = 255 - alpha;
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (int x = left; x < right; ++x) {
            const uint32_t p = row[x];
            // Each channel becomes (colour * alpha + pixel * (255 - alpha)) / 255, and the alpha
            // byte is forced to FF; alpha 255 gives the colour exactly.
            row[x] = 0xFF000000u | (((r + keep * ((p >> 16) & 0xFF)) / 255) << 16) |
                     (((g + keep * ((p >> 8) & 0xFF)) / 255) << 8) | ((b + keep * (p & 0xFF)) / 255);
        }
    }
}

void BlendFrame(uint32_t* pixels, int width, int height, const RECT& rect, COLORREF colour, int alpha) {
    // Draws a one-pixel outline whose four sides never overlap, so no pixel is blended twice. A
    // rectangle one pixel tall gets only its top row; one pixel wide, it gets the top, bottom and
    // left sides only.
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    BlendRect(pixels, width, height, RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour, alpha);
    if (rect.bottom - rect.top < 2) return;
    BlendRect(pixels, width, height, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour, alpha);
    BlendRect(pixels, width, height, RECT{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, colour, alpha);
    if (rect.right - rect.left < 2) return;
    BlendRect(pixels, width, height, RECT{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, colour, alpha);
}
