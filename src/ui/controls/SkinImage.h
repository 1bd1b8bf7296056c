#pragma once
// SkinImage: one decoded skin picture, held once as premultiplied 32-bit ARGB in a DIB section, so that
// painting is a plain (alpha) blit and nothing is decoded while painting. A GDI+ bitmap view over the
// same pixels is available for callers that draw with GDI+ (paths, gradients, text).
// An image belongs to exactly one holder (std::unique_ptr); "no image" and "width 0" both mean missing.
// The pixels behind it may be shared: a copy of an image, and a piece cut from a picture as it came from
// its file (a backdrop cut from the main window's picture, a button state cut from its picture), read
// the same pixels until one of them is written to, which then takes a copy of its own first. So every
// holder may still treat its image as its own, and a picture used in many places is held once.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Gdiplus {
class Bitmap;
}

class SkinImage;
using SkinImagePtr = std::unique_ptr<SkinImage>;

class SkinImage {
public:
    // Largest picture the program accepts; anything larger counts as missing (a 20000 x 20000 file would
    // need 1.6 GB once decoded).
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

    // A transparent image; nullptr when the size is 0, negative, too large or memory is short.
    static SkinImagePtr Create(int width, int height);
    // Decodes a picture file (any format GDI+ reads); nullptr when the path is longer than 259 characters,
    // the file is missing, unreadable, corrupt, of width or height 0, or larger than the limits above.
    static SkinImagePtr Load(const std::wstring& path);
    // Copies a GDI+ bitmap (any pixel format).
    static SkinImagePtr FromGdiplus(Gdiplus::Bitmap& bitmap);

    ~SkinImage();
    SkinImage(const SkinImage&) = delete;
    SkinImage& operator=(const SkinImage&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Premultiplied pixels, top row first, Width() per row, 0xAARRGGBB. Writing through the non-const form
    // is allowed (the image takes pixels of its own first); the opacity is then checked again at the next
    // draw.
    uint32_t* Pixels();
    const uint32_t* Pixels() const;
    // The pixel at (x, y) as straight (not premultiplied) 0xAARRGGBB; 0 outside the image.
    uint32_t ArgbAt(int x, int y) const;
    // The DIB section holding the pixels, which the caller may draw into (the image takes pixels of its
    // own first; do not delete, do not select while drawing this image).
    HBITMAP Handle() const;
    // A GDI+ bitmap over the pixels (32bpp premultiplied), made on first use; drawing through it is
    // allowed (the image takes pixels of its own first).
    Gdiplus::Bitmap* Gdip() const;

    // A copy (sharing the pixels until either is written to).
    SkinImagePtr Clone() const;
    // A copy of the rectangle; nullptr when the rectangle is empty or not inside the image. A piece of a
    // picture that nobody has drawn into since it was decoded shares its pixels.
    SkinImagePtr Crop(int x, int y, int width, int height) const;

    // Draws with per-pixel alpha at (x, y) at its own size.
    void Draw(HDC dc, int x, int y) const;
    // Draws the source rectangle (sx, sy, sw, sh) into the destination rectangle, stretching when the sizes
    // differ.
    void Draw(HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) const;
    // Draws the whole image stretched to the rectangle.
    void DrawStretched(HDC dc, const RECT& to) const;
    // True when every pixel has alpha 255.
    bool IsOpaque() const;

    // The pixel memory of every image alive in the process, in bytes (the benchmarks' breakdown).
    static size_t LiveBytes();

    struct Store;

private:
    SkinImage() = default;
    bool Allocate(int width, int height);
    // Gives the image pixels of its own, top row first and Width() per row, unless it has them already.
    // Const, as reading needs it too for a piece of a bigger picture; the pixels stay the same.
    void OwnPixels() const;
    // The first pixel of the image's row `y` in the store.
    uint32_t* Row(int y) const;

    int m_width = 0;
    int m_height = 0;
    mutable std::shared_ptr<Store> m_store; // the DIB section the pixels are in
    mutable int m_x = 0;                    // where the image sits in it
    mutable int m_y = 0;
    mutable std::unique_ptr<Gdiplus::Bitmap> m_gdip;
    mutable bool m_opacityKnown = false;
    mutable bool m_opaque = false;
};

// Width and height of an image that may be absent (absent reads as 0).
inline int ImageWidth(const SkinImage* image) { return image ? image->Width() : 0; }
inline int ImageHeight(const SkinImage* image) { return image ? image->Height() : 0; }
