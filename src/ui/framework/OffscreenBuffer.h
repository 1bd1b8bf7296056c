#pragma once
// The off-screen buffer every skinned window and control paints into before one copy to the screen:
// a 32-bit top-down DIB section selected into a memory context. Its pixels are reachable for
// pixel-exact drawing (premultiplied BGRA, row after row).

#include <windows.h>

#include <cstdint>

class OffscreenBuffer {
public:
    // A buffer of width x height compatible with `target` (nullptr: the screen); cleared to 0.
    OffscreenBuffer(HDC target, int width, int height);
    ~OffscreenBuffer();
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    bool ok() const { return m_dc != nullptr && m_bitmap != nullptr; }
    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint32_t* pixels() const { return m_bits; }
    // Copies the whole buffer to (x, y) of `target` (SRCCOPY).
    void CopyTo(HDC target, int x = 0, int y = 0) const;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};
