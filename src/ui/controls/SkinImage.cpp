/*
 * Holds 32-bit premultiplied pictures in top-down DIB sections. A Store owns one section, and each
 * image points into it with an offset and a size, so Crop and Clone share pixels until write
 * access is handed out. Pixels, Handle and Gdip mark the store written; before that, OwnPixels
 * copies the image's part out unless the image covers the whole store alone. Load decodes files
 * through GDI+ after size checks, and Draw blits through a per-thread memory context. A
 * process-wide counter tracks the bytes of live sections.
 */
#include "ui/controls/SkinImage.h"

#include <gdiplus.h>

#include <atomic>
#include <cstring>

#include "app/Log.h"
#include "ui/controls/ImageFileHeader.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/framework/GdiHolders.h"

namespace {

// Taking the sides as 64-bit keeps width * height from overflowing before it is compared with
// kMaxPixels.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= SkinImage::kMaxSide && height <= SkinImage::kMaxSide &&
           width * height <= SkinImage::kMaxPixels;
}

// Raised in Allocate once a section exists and lowered by the Store destructor; it is atomic so
// that updates from several threads add up.
std::atomic<size_t> g_liveBytes{0};

size_t PixelBytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// One memory context per thread to select source images into while blitting them.
HDC SourceDc() {
    struct Holder {
        HDC dc = CreateCompatibleDC(nullptr);
        ~Holder() {
            if (dc) DeleteDC(dc);
        }
    };
    // Created on a thread's first call and deleted when that thread ends.
    thread_local Holder holder;
    return holder.dc;
}

}  // namespace

// One DIB section of pixels, shared by the images that read it.
struct SkinImage::Store {
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    // Write access to the pixels was handed out (Pixels, Handle, Gdip): nobody may share them from then on.
    bool written = false;

    ~Store() {
        if (!bitmap) return;
        DeleteObject(bitmap);
        // This matches the addition in Allocate, which happens only after the section was created.
        g_liveBytes -= PixelBytes(width, height);
    }
};

// The GDI+ view wraps the store's bits, so it is released first, before the store can free them.
SkinImage::~SkinImage() { m_gdip.reset(); }

size_t SkinImage::LiveBytes() { return g_liveBytes; }

bool SkinImage::Allocate(int width, int height) {
    if (!SizeAllowed(width, height)) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, so rows run like the GDI+ view's
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    auto store = std::make_shared<Store>();
    void* bits = nullptr;
    store->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!store->bitmap) return false;
    store->width = width;
    store->height = height;
    g_liveBytes += PixelBytes(width, height);
    // Returning here lets the unused store's destructor delete the section and take its bytes back
    // off the counter.
    if (!bits) return false;
    store->bits = static_cast<uint32_t*>(bits);
    memset(store->bits, 0, PixelBytes(width, height));
    m_store = std::move(store);
    m_x = m_y = 0;
    m_width = width;
    m_height = height;
    // Zeroed pixels have alpha 0, so the picture is known not to be opaque without a scan.
    m_opacityKnown = true;
    m_opaque = false;
    return true;
}

SkinImagePtr SkinImage::Create(int width, int height) {
    SkinImagePtr image(new SkinImage());
    if (!image->Allocate(width, height)) return nullptr;
    return image;
}

uint32_t* SkinImage::Row(int y) const {
    // Rows step by the store's width, not the image's: a piece at (10, 5) of a store 100 wide
    // starts its row 0 at bits + 5 * 100 + 10.
    return m_store->bits + static_cast<size_t>(m_y + y) * m_store->width + m_x;
}

void SkinImage::OwnPixels() const {
    if (!m_store) return;
    const bool piece = m_x != 0 || m_y != 0 || m_width != m_store->width || m_height != m_store->height;
    // An image that already covers its whole store alone keeps that store.
    if (!piece && m_store.use_count() == 1) return;
    SkinImagePtr copy = Create(m_width, m_height);
    if (!copy) return; // memory is short: the image goes on reading the shared pixels
    for (int row = 0; row < m_height; ++row)
        memcpy(copy->Row(row), Row(row), static_cast<size_t>(m_width) * 4);
    // The GDI+ view pointed at the old pixels and is rebuilt on the next Gdip call.
    m_gdip.reset();
    m_store = std::move(copy->m_store);
    m_x = m_y = 0;
}

uint32_t* SkinImage::Pixels() {
    OwnPixels();
    // The caller may change alpha values, so opacity is scanned again when it is next needed.
    m_opacityKnown = false;
    if (!m_store) return nullptr;
    // Marked so that later crops copy the pixels instead of sharing ones that can still change.
    m_store->written = true;
    return m_store->bits;
}

const uint32_t* SkinImage::Pixels() const {
    if (!m_store) return nullptr;
    if (m_x != 0 || m_y != 0 || m_width != m_store->width) OwnPixels(); // rows must follow each other
    return Row(0);
}

HBITMAP SkinImage::Handle() const {
    OwnPixels();
    m_opacityKnown = false;
    if (!m_store) return nullptr;
    m_store->written = true;
    return m_store->bitmap;
}

SkinImagePtr SkinImage::FromGdiplus(Gdiplus::Bitmap& bitmap) {
    int width = static_cast<int>(bitmap.GetWidth());
    int height = static_cast<int>(bitmap.GetHeight());
    SkinImagePtr image = Create(width, height);
    if (!image) return nullptr;
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    // The fresh image holds its store alone from offset 0, so its rows are exactly width * 4 bytes
    // apart.
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = image->m_store->bits;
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
    // 259 characters is MAX_PATH less its terminator.
    if (path.size() > 259) {
        WriteLog(L"SkinImage: path longer than 259 characters refused: %.80ls...", path.c_str());
        return nullptr;
    }
    // A prefetched picture is returned before any file access.
    if (SkinImagePtr copy = skinprefetch::CopyOf(path)) return copy;
    int64_t width = 0, height = 0;
    // The header check refuses oversized files before GDI+ decodes them; when the header size is
    // not known, the decoded size is checked below instead.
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
    uint32_t p = Row(y)[x];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Premultiplication is undone with rounding and capped at 255: alpha 128 with a stored channel
    // of 64 gives (64 * 255 + 64) / 128 = 128.
    auto unmul = [a](uint32_t c) { return (c * 255 + a / 2) / a > 255 ? 255 : (c * 255 + a / 2) / a; };
    return (a << 24) | (unmul((p >> 16) & 0xFF) << 16) | (unmul((p >> 8) & 0xFF) << 8) | unmul(p & 0xFF);
}

Gdiplus::Bitmap* SkinImage::Gdip() const {
    if (!m_gdip) {
        // Whoever draws through the GDI+ view may change pixels.
        Handle();
        if (!m_store) return nullptr;
        m_gdip = std::make_unique<Gdiplus::Bitmap>(m_width, m_height, m_width * 4, PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(m_store->bits));
    }
    // Every call counts as a possible write through the view.
    m_opacityKnown = false;
    return m_gdip.get();
}

SkinImagePtr SkinImage::Clone() const { return Crop(0, 0, m_width, m_height); }

SkinImagePtr SkinImage::Crop(int x, int y, int width, int height) const {
    // Comparing x with m_width - width avoids overflowing x + width.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > m_width - width || y > m_height - height) return nullptr;
    // While no write access to the store has been handed out, the piece is a view onto the same
    // pixels, offset from this image's own offset.
    if (!m_store->written) {
        SkinImagePtr piece(new SkinImage());
        piece->m_store = m_store;
        piece->m_x = m_x + x;
        piece->m_y = m_y + y;
        piece->m_width = width;
        piece->m_height = height;
        return piece;
    }
    SkinImagePtr copy = Create(width, height);
    if (!copy) return nullptr;
    for (int row = 0; row < height; ++row)
        memcpy(copy->Row(row), Row(y + row) + x, static_cast<size_t>(width) * 4);
    copy->m_opacityKnown = false;
    return copy;
}

bool SkinImage::IsOpaque() const {
    if (!m_opacityKnown) {
        m_opaque = true;
        // The scan stops at the first pixel whose alpha is not 255.
        for (int y = 0; y < m_height && m_opaque; ++y) {
            const uint32_t* row = Row(y);
            for (int x = 0; x < m_width; ++x) {
                if ((row[x] >> 24) != 0xFF) {
                    m_opaque = false;
                    break;
                }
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
    if (!dc || !m_store || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    HDC source = SourceDc();
    if (!source) return;
    ScopedSelection select(source, m_store->bitmap);
    // Source positions are given within this image; its offset places them in the shared section.
    sx += m_x;
    sy += m_y;
    if (IsOpaque()) {
        if (dw == sw && dh == sh) {
            BitBlt(dc, dx, dy, dw, dh, source, sx, sy, SRCCOPY);
        } else {
            // COLORONCOLOR drops the eliminated rows and columns rather than mixing them, and the
            // caller's mode is restored afterwards.
            int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, dx, dy, dw, dh, source, sx, sy, sw, sh, SRCCOPY);
            SetStretchBltMode(dc, oldMode);
        }
        return;
    }
    // With AC_SRC_ALPHA and a constant alpha of 255, each pixel's own alpha governs the blend.
    // AlphaBlend expects premultiplied colours, which is the format the store keeps.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, dx, dy, dw, dh, source, sx, sy, sw, sh, blend);
}
