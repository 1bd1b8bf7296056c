#include "ui/controls/SkinImage.h"

#include <gdiplus.h>

#include <cstring>

#include "app/Log.h"
#include "ui/controls/ImageFileHeader.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/framework/GdiHolders.h"

namespace {

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= SkinImage::kMaxSide && height <= SkinImage::kMaxSide &&
           width * height <= SkinImage::kMaxPixels;
}

// One memory context per thread to select source images into while blitting them.
HDC SourceDc() {
    struct Holder {
        HDC dc = CreateCompatibleDC(nullptr);
        ~Holder() {
            if (dc) DeleteDC(dc);
        }
    };
    thread_local Holder holder;
    return holder.dc;
}

}  // namespace

SkinImage::~SkinImage() {
    m_gdip.reset();
    if (m_bitmap) DeleteObject(m_bitmap);
}

bool SkinImage::Allocate(int width, int height) {
    if (!SizeAllowed(width, height)) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, so rows run like the GDI+ view's
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap || !bits) return false;
    m_bits = static_cast<uint32_t*>(bits);
    m_width = width;
    m_height = height;
    memset(m_bits, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    m_opacityKnown = true;
    m_opaque = false;
    return true;
}

SkinImagePtr SkinImage::Create(int width, int height) {
    SkinImagePtr image(new SkinImage());
    if (!image->Allocate(width, height)) return nullptr;
    return image;
}

SkinImagePtr SkinImage::FromGdiplus(Gdiplus::Bitmap& bitmap) {
    int width = static_cast<int>(bitmap.GetWidth());
    int height = static_cast<int>(bitmap.GetHeight());
    SkinImagePtr image = Create(width, height);
    if (!image) return nullptr;
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = image->m_bits;
    Gdiplus::Rect all(0, 0, width, height);
    // Decode straight into our pixels in the premultiplied format (ImageLockModeUserInputBuf).
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                        &data) != Gdiplus::Ok)
        return nullptr;
    bitmap.UnlockBits(&data);
    image->m_opacityKnown = false;
    return image;
}

SkinImagePtr SkinImage::Load(const std::wstring& path) {
    if (path.empty()) return nullptr;
    if (path.size() > 259) {
        WriteLog(L"SkinImage: path longer than 259 characters refused: %.80ls...", path.c_str());
        return nullptr;
    }
    if (SkinImagePtr copy = skinprefetch::CopyOf(path)) return copy;
    int64_t width = 0, height = 0;
    if (ImageFileSize(path, &width, &height) == HeaderSize::Known && !SizeAllowed(width, height)) {
        WriteLog(L"SkinImage: %ls has an unusable size %lldx%lld", path.c_str(), static_cast<long long>(width),
                 static_cast<long long>(height));
        return nullptr;
    }
    Gdiplus::Bitmap bitmap(path.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return nullptr;
    if (!SizeAllowed(bitmap.GetWidth(), bitmap.GetHeight())) return nullptr;
    return FromGdiplus(bitmap);
}

uint32_t SkinImage::ArgbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    uint32_t p = m_bits[static_cast<size_t>(y) * m_width + x];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto unmul = [a](uint32_t c) { return (c * 255 + a / 2) / a > 255 ? 255 : (c * 255 + a / 2) / a; };
    return (a << 24) | (unmul((p >> 16) & 0xFF) << 16) | (unmul((p >> 8) & 0xFF) << 8) | unmul(p & 0xFF);
}

Gdiplus::Bitmap* SkinImage::Gdip() const {
    if (!m_gdip) {
        m_gdip = std::make_unique<Gdiplus::Bitmap>(m_width, m_height, m_width * 4, PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(m_bits));
        // Whoever draws through the GDI+ view may change pixels.
        m_opacityKnown = false;
    }
    return m_gdip.get();
}

SkinImagePtr SkinImage::Clone() const { return Crop(0, 0, m_width, m_height); }

SkinImagePtr SkinImage::Crop(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > m_width - width || y > m_height - height) return nullptr;
    SkinImagePtr copy = Create(width, height);
    if (!copy) return nullptr;
    for (int row = 0; row < height; ++row)
        memcpy(copy->m_bits + static_cast<size_t>(row) * width,
               m_bits + static_cast<size_t>(y + row) * m_width + x, static_cast<size_t>(width) * 4);
    copy->m_opacityKnown = false;
    return copy;
}

bool SkinImage::IsOpaque() const {
    if (!m_opacityKnown) {
        m_opaque = true;
        size_t count = static_cast<size_t>(m_width) * m_height;
        for (size_t i = 0; i < count; ++i) {
            if ((m_bits[i] >> 24) != 0xFF) {
                m_opaque = false;
                break;
            }
        }
        m_opacityKnown = true;
    }
    return m_opaque;
}

void SkinImage::Draw(HDC dc, int x, int y) const { Draw(dc, x, y, m_width, m_height, 0, 0, m_width, m_height); }

void SkinImage::DrawStretched(HDC dc, const RECT& to) const {
    Draw(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, m_width, m_height);
}

void SkinImage::Draw(HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) const {
    if (!dc || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    HDC source = SourceDc();
    if (!source) return;
    ScopedSelection select(source, m_bitmap);
    if (IsOpaque()) {
        if (dw == sw && dh == sh) {
            BitBlt(dc, dx, dy, dw, dh, source, sx, sy, SRCCOPY);
        } else {
            int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, dx, dy, dw, dh, source, sx, sy, sw, sh, SRCCOPY);
            SetStretchBltMode(dc, oldMode);
        }
        return;
    }
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, dx, dy, dw, dh, source, sx, sy, sw, sh, blend);
}
