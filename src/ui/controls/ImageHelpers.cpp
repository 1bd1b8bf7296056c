/*
 * Builds and reshapes SkinImage pictures, either by writing their 32-bit pixels directly or by
 * drawing into them through a memory DC, and turns pictures into window regions. Pixels are
 * treated as 0xAARRGGBB with colour premultiplied by alpha, which the blending formulas here rely
 * on. Regions come from one-pixel-high runs of non-key pixels, collected by RegionBuilder and
 * merged into one HRGN in batches. Mark dots, tinted pieces and ARGB fills are made as small
 * premultiplied pictures and then drawn.
 */
#include "ui/controls/ImageHelpers.h"

#include <algorithm>
#include <memory>

#include "config/GlobalVars.h"
#include "ui/framework/GdiHolders.h"

namespace {

// Draws into `target` through a memory context that holds the target's bitmap.
template <typename Drawing>
void DrawInto(SkinImage& target, Drawing drawing) {
    // Without a memory DC nothing is drawn, and the picture stays as it was.
    ScopedMemoryDc dc;
    if (!dc) return;
    ScopedSelection select(dc.get(), target.Handle());
    drawing(dc.get());
    // GDI may batch drawing calls; flushing makes the pixels final before they are read.
    GdiFlush();
    target.Pixels();  // the pixels changed: opacity is checked again
}

// The region collector: one-pixel-high rectangles, turned into a region every 2000 rectangles.
class RegionBuilder {
public:
    // Adds the run [left, right) of row y as a one-pixel-high rectangle.
    void Add(int left, int right, int y) {
        if (m_count == m_capacity) Grow();
        // If the buffer could not grow, the rectangle is dropped, and the region lacks that run.
        if (!m_rects) return;
        m_rects[m_count++] = RECT{left, y, right, y + 1};
        // Flushing in batches keeps each RGNDATA block bounded, however large the picture is.
        if (m_count == 2000) Flush();
    }
    HRGN Finish() {
        Flush();
        // The caller owns the returned region. It is nullptr when no rectangle was ever added or
        // every batch failed.
        return m_result.release();
    }

private:
    void Grow() {
        size_t capacity = m_capacity + 100;  // the buffer grows by 100 rectangles at a time
        auto* grown = new (std::nothrow) RECT[capacity];
        // When the allocation fails, the old buffer and capacity stay, and Add drops the
        // rectangle.
        if (!grown) return;
        std::copy(m_rects.get(), m_rects.get() + m_count, grown);
        m_rects.reset(grown);
        m_capacity = capacity;
    }
    void Flush() {
        if (m_count == 0) return;
        // RGNDATA is the header followed directly by the rectangles, so the block is sized for
        // both.
        std::vector<char> data(sizeof(RGNDATAHEADER) + m_count * sizeof(RECT));
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        header->rdh.dwSize = sizeof(RGNDATAHEADER);
        header->rdh.iType = RDH_RECTANGLES;
        header->rdh.nCount = static_cast<DWORD>(m_count);
        header->rdh.nRgnSize = static_cast<DWORD>(m_count * sizeof(RECT));
        RECT bounds = m_rects[0];
        // The bounding rectangle is the union of every rectangle in the batch.
        for (size_t i = 1; i < m_count; ++i) UnionRect(&bounds, &bounds, &m_rects[i]);
        header->rdh.rcBound = bounds;
        std::copy(m_rects.get(), m_rects.get() + m_count, reinterpret_cast<RECT*>(header->Buffer));
        HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header);
        // The batch is emptied even when ExtCreateRegion fails, so its runs are lost rather than
        // retried.
        m_count = 0;
        if (!part) return;
        if (!m_result) {
            m_result.reset(part);
        } else {
            // Each later batch is OR-ed into the first region, and its own region is then freed.
            CombineRgn(m_result.get(), m_result.get(), part, RGN_OR);
            DeleteObject(part);
        }
    }

    std::unique_ptr<RECT[]> m_rects;
    size_t m_capacity = 0;
    size_t m_count = 0;
    ScopedRegion m_result;
};

}  // namespace

SkinImagePtr CropImage(const SkinImage* image, int x, int y, int width, int height) {
    // A null image gives nullptr instead of a crop.
    return image ? image->Crop(x, y, width, height) : nullptr;
}

SkinImagePtr GrowAtRow(const SkinImage& image, int row, int extra) {
    const int width = image.Width(), height = image.Height();
    // A negative extra is refused; an extra of 0 gives a plain copy.
    if (row < 0 || row >= height || extra < 0) return nullptr;
    SkinImagePtr grown = SkinImage::Create(width, height + extra);
    if (!grown) return nullptr;
    const uint32_t* from = image.Pixels();
    uint32_t* to = grown->Pixels();
    for (int y = 0; y < height + extra; ++y) {
        // Rows above `row` map to themselves, the next `extra` rows repeat `row`, and the
        // remaining rows shift down. Example: height 10, row 4, extra 3: new rows 0-3 take 0-3,
        // rows 4-6 take 4, and rows 7-12 take 4-9, so row 4 appears four times.
        const int source = y < row ? y : (y < row + extra ? row : y - extra);
        std::copy_n(from + size_t(source) * width, width, to + size_t(y) * width);
    }
    return grown;
}

SkinImagePtr PlainFramedImage(int width, int height, uint32_t fill, uint32_t frame) {
    SkinImagePtr image = SkinImage::Create(width, height);
    if (!image) return nullptr;
    uint32_t* pixels = image->Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // The alpha byte is forced to 255, so the 0xRRGGBB colours become opaque pixels.
            pixels[size_t(y) * width + x] = 0xFF000000u | (edge ? frame : fill);
        }
    return image;
}

SkinImagePtr ComposeOnBackground(const SkinImage* background, const SkinImage* overlay, const RECT& overlayRect,
                                 POINT backgroundPoint, int width, int height) {
    int overlayWidth = overlayRect.right - overlayRect.left;
    int overlayHeight = overlayRect.bottom - overlayRect.top;
    // With no background, the overlay's size is not checked.
    if (background && (overlayWidth > width || overlayHeight > height)) return nullptr;
    SkinImagePtr result = SkinImage::Create(width, height);
    if (!result) return nullptr;
    DrawInto(*result, [&](HDC dc) {
        if (background) {
            // Only the part of the rectangle that lies inside the background.
            int w = std::min<int>(width, background->Width() - backgroundPoint.x);
            int h = std::min<int>(height, background->Height() - backgroundPoint.y);
            if (backgroundPoint.x >= 0 && backgroundPoint.y >= 0 && w > 0 && h > 0)
                background->Draw(dc, 0, 0, w, h, backgroundPoint.x, backgroundPoint.y, w, h);
        }
        // An empty or inverted overlay rectangle draws nothing.
        if (overlay && overlayWidth > 0 && overlayHeight > 0)
            overlay->Draw(dc, 0, 0, overlayWidth, overlayHeight, overlayRect.left, overlayRect.top, overlayWidth,
                          overlayHeight);
    });
    return result;
}

SkinImagePtr MakeTintedPiece(const SkinImage* background, const COLORREF* colour, uint8_t alpha, const RECT& rect) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    SkinImagePtr piece = background ? background->Crop(rect.left, rect.top, width, height) : nullptr;
    // When there is no background or the crop fails, a new picture of the rectangle's size is
    // tinted instead.
    if (!piece) piece = SkinImage::Create(width, height);
    if (!piece || !colour) return piece;
    // Source-over with a premultiplied colour: out = colour * a + in * (1 - a).
    const uint32_t a = alpha;
    // Example: red 200 at alpha 128 gives r = 200 * 128 / 255 = 100. Over an opaque channel of
    // 255, the result is 100 + (255 * 127 + 127) / 255 = 227, and the alpha becomes 128 + 127 =
    // 255.
    const uint32_t r = GetRValue(*colour) * a / 255, g = GetGValue(*colour) * a / 255, b = GetBValue(*colour) * a / 255;
    uint32_t* pixels = piece->Pixels();
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        auto over = [a](uint32_t top, uint32_t under) { return top + (under * (255 - a) + 127) / 255; };
        pixels[i] = (over(a, p >> 24) << 24) | (over(r, (p >> 16) & 0xFF) << 16) | (over(g, (p >> 8) & 0xFF) << 8) |
                    over(b, p & 0xFF);
    }
    return piece;
}

HRGN RegionFromImage(HBITMAP dib, uint32_t transparentRgb, uint32_t toleranceRgb) {
    BITMAP info{};
    // A null or unreadable handle, a zero height or a width that is not positive gives nullptr.
    if (!dib || !GetObjectW(dib, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0) return nullptr;
    const int width = info.bmWidth;
    // A top-down bitmap reports a negative height. The height is taken as positive, and GetDIBits
    // is asked for a bottom-up copy in either case.
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // Rendered into a 32-bit bottom-up section: row 0 of the buffer is the bottom row of the picture.
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(request.bmiHeader);
    request.bmiHeader.biWidth = width;
    request.bmiHeader.biHeight = height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // GetDIBits needs a device context; the screen's is used here.
    ScopedWindowDc screen(nullptr);
    if (GetDIBits(screen.get(), dib, 0, static_cast<UINT>(height), pixels.data(), &request, DIB_RGB_COLORS) == 0)
        return nullptr;

    // Example: key 0xFF00FF with tolerance 0x101010 gives red and blue from 239 to 255 and green
    // from -16 to 16. A low end below 0 does no harm, because channels are never negative.
    auto range = [&](int shift, int* low, int* high) {
        int key = (transparentRgb >> shift) & 0xFF;
        int tolerance = (toleranceRgb >> shift) & 0xFF;
        *low = key - tolerance;
        *high = std::min(key + tolerance, 255);
    };
    int rLow, rHigh, gLow, gHigh, bLow, bHigh;
    range(16, &rLow, &rHigh);
    range(8, &gLow, &gHigh);
    range(0, &bLow, &bHigh);
    auto transparent = [&](uint32_t p) {
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r >= rLow && r <= rHigh && g >= gLow && g <= gHigh && b >= bLow && b <= bHigh;
    };

    RegionBuilder builder;
    for (int row = 0; row < height; ++row) {
        const uint32_t* line = pixels.data() + static_cast<size_t>(row) * width;
        // The buffer is bottom-up, so buffer row 0 is the picture's last row.
        const int y = height - 1 - row;
        // Each pass skips a run of transparent pixels, then takes the run of kept pixels after it.
        for (int x = 0; x < width;) {
            while (x < width && transparent(line[x])) ++x;
            int start = x;
            while (x < width && !transparent(line[x])) ++x;
            if (x > start) builder.Add(start, x, y);
        }
    }
    return builder.Finish();
}

HRGN WindowShapeFromImage(const SkinImage& image, uint32_t transparentRgb, uint32_t toleranceRgb) {
    // The pixels are composed over an opaque background of the key colour. Partly transparent
    // pixels blend toward the key, and fully transparent ones with zero colour become exactly the
    // key and leave the region.
    SkinImagePtr flat = SkinImage::Create(image.Width(), image.Height());
    if (!flat) return nullptr;
    uint32_t* out = flat->Pixels();
    const uint32_t* in = image.Pixels();
    const uint32_t key[3] = {(transparentRgb >> 16) & 0xFF, (transparentRgb >> 8) & 0xFF, transparentRgb & 0xFF};
    const size_t count = static_cast<size_t>(image.Width()) * image.Height();
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = in[i];
        uint32_t a = p >> 24;
        // Source-over per channel: out = in + key * (255 - alpha) / 255, rounded.
        auto channel = [&](int shift, uint32_t under) { return ((p >> shift) & 0xFF) + (under * (255 - a) + 127) / 255; };
        out[i] = 0xFF000000u | (channel(16, key[0]) << 16) | (channel(8, key[1]) << 8) | channel(0, key[2]);
    }
    return RegionFromImage(flat->Handle(), transparentRgb, toleranceRgb);
}

void FillRectArgb(HDC dc, const RECT& rect, uint32_t argb) {
    // One reusable pixel per thread, stretched over the rectangle.
    thread_local SkinImagePtr dot = SkinImage::Create(1, 1);
    if (!dot) return;
    uint32_t a = argb >> 24;
    // Example: 0x80FF0000 has alpha 128, so red becomes (255 * 128 + 127) / 255 = 128.
    auto premultiplied = [a](uint32_t c) { return (c * a + 127) / 255; };
    dot->Pixels()[0] = (a << 24) | (premultiplied((argb >> 16) & 0xFF) << 16) |
                       (premultiplied((argb >> 8) & 0xFF) << 8) | premultiplied(argb & 0xFF);
    dot->DrawStretched(dc, rect);
}

void DrawMarkDot(HDC dc, int cx, int cy, int diameter, COLORREF colour) {
    if (diameter <= 0) return;
    SkinImagePtr dot = SkinImage::Create(diameter, diameter);
    if (!dot) return;
    // Each pixel's cover by the disc, sampled 4 x 4 times, is its alpha (premultiplied into the colour).
    constexpr int kSamples = 4;
    const float radius = diameter / 2.0f;
    uint32_t* pixels = dot->Pixels();
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float dx = x + (sx + 0.5f) / kSamples - radius;
                    const float dy = y + (sy + 0.5f) / kSamples - radius;
                    // A sample counts when it lies inside the circle of radius diameter / 2 around
                    // the picture's centre.
                    if (dx * dx + dy * dy <= radius * radius) ++inside;
                }
            }
            // Example: 8 of the 16 samples inside give alpha 8 * 255 / 16 = 127.
            const uint32_t a = static_cast<uint32_t>(inside * 255 / (kSamples * kSamples));
            auto premultiplied = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels[y * diameter + x] = (a << 24) | (premultiplied(GetRValue(colour)) << 16) |
                                       (premultiplied(GetGValue(colour)) << 8) | premultiplied(GetBValue(colour));
        }
    }
    // The top-left corner is the centre minus half the diameter; for example, diameter 9 at cx 10
    // starts at 6.
    dot->Draw(dc, cx - diameter / 2, cy - diameter / 2);
}

COLORREF MarkColour() {
    const COLORREF accent = gVar.Btn_txt_clr_dn;
    // Each channel moves a third of the way to 255; for example, 90 becomes 90 + 165 / 3 = 145.
    auto lighter = [](int c) { return c + (255 - c) / 3; };
    return RGB(lighter(GetRValue(accent)), lighter(GetGValue(accent)), lighter(GetBValue(accent)));
}

SkinImagePtr ListBackground(const SkinImage& background, const RECT& list) {
    // The darkening is applied to a clone, so the window's own picture is left unchanged.
    SkinImagePtr canvas = background.Clone();
    if (!canvas) return nullptr;
    ScopedMemoryDc dc;
    ScopedSelection select(dc.get(), canvas->Handle());
    // The list colour is blended at kListOpacity over the cloned pixels of that rectangle.
    FillRectArgb(dc.get(), list, ArgbOf(gVar.LstBox_bkg_clr, kListOpacity));
    return canvas;
}

std::vector<uint8_t> MaskBytes(const SkinImage& mask) {
    const size_t count = static_cast<size_t>(mask.Width()) * mask.Height();
    std::vector<uint8_t> bytes(count);
    const uint32_t* pixels = mask.Pixels();
    // The top byte of each 0xAARRGGBB pixel is its alpha.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(pixels[i] >> 24);
    return bytes;
}
