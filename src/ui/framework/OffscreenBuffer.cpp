/*
 * Lends each paint a memory DC with a 32-bit top-down DIB section. The constructor takes the
 * calling thread's shared Surface when it is free, growing it to cover the request, or else makes
 * a private Surface for a paint nested inside another. The destructor hands the shared surface
 * back or deletes the private one. A shared surface can be larger than the request, so rows are
 * addressed with stride(), the surface width, not width().
 */
#include "ui/framework/OffscreenBuffer.h"

#include <cstring>
#include <new>

// A memory context with a top-down 32-bit DIB section of a given size.
struct OffscreenBuffer::Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    bool inUse = false;

    // Whatever the surface held is released first, so a failed Make leaves it empty (width 0) and
    // the next request makes it again.
    bool Make(int w, int h) {
        Release();
        dc = CreateCompatibleDC(nullptr);
        if (!dc) return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pixels = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (!bitmap || !pixels) {
            Release();
            return false;
        }
        bits = static_cast<uint32_t*>(pixels);
        // The DC's original bitmap is kept so Release can select it back before the DIB section is
        // deleted.
        oldBitmap = SelectObject(dc, bitmap);
        width = w;
        height = h;
        return true;
    }
    void Release() {
        if (dc && oldBitmap) SelectObject(dc, oldBitmap);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        dc = nullptr;
        bitmap = nullptr;
        oldBitmap = nullptr;
        bits = nullptr;
        width = height = 0;
    }
    ~Surface() { Release(); }
};

namespace {
OffscreenBuffer::Surface& ThreadSurface() {
    thread_local OffscreenBuffer::Surface surface;
    return surface;
}
}  // namespace

OffscreenBuffer::OffscreenBuffer(HDC, int width, int height, bool clear) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    Surface& shared = ThreadSurface();
    if (!shared.inUse) {
        // Each dimension grows to the larger of old and new, so a 300x100 surface asked for
        // 200x400 becomes 300x400 and still fits both requests.
        if ((shared.width < width || shared.height < height) &&
            !shared.Make(width > shared.width ? width : shared.width, height > shared.height ? height : shared.height))
            return;
        shared.inUse = true;
        m_surface = &shared;
        m_bShared = true;
        // The painting that follows must start from a clean state of the context.
        SetViewportOrgEx(shared.dc, 0, 0, nullptr);
        SelectClipRgn(shared.dc, nullptr);
    } else {
        m_surface = new (std::nothrow) Surface();
        if (m_surface && !m_surface->Make(width, height)) {
            delete m_surface;
            m_surface = nullptr;
            return;
        }
    }
    if (clear)
        for (int y = 0; y < height; ++y) memset(pixels() + static_cast<size_t>(y) * stride(), 0, static_cast<size_t>(width) * 4);
}

OffscreenBuffer::~OffscreenBuffer() {
    if (!m_surface) return;
    if (m_bShared) {
        // Completes GDI drawing still batched on this thread before the surface goes to the next
        // paint, which may write its pixels directly.
        GdiFlush();
        m_surface->inUse = false;
    } else {
        delete m_surface;
    }
}

HDC OffscreenBuffer::dc() const { return m_surface ? m_surface->dc : nullptr; }
uint32_t* OffscreenBuffer::pixels() const { return m_surface ? m_surface->bits : nullptr; }
// Rows are as wide as the whole surface, which for the shared surface can exceed this buffer's
// width.
int OffscreenBuffer::stride() const { return m_surface ? m_surface->width : 0; }

void OffscreenBuffer::Reserve(int width, int height) {
    // Constructing with clear grows the thread's surface and writes every requested row, so its
    // memory is touched now. The destructor then hands the surface back at once.
    OffscreenBuffer buffer(nullptr, width, height, true);
}

void OffscreenBuffer::CopyTo(HDC target, int x, int y) const {
    if (ok()) BitBlt(target, x, y, m_width, m_height, m_surface->dc, 0, 0, SRCCOPY);
}
