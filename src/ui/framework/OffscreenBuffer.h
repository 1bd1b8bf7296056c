#pragma once
// The off-screen buffer every skinned window and control paints into before one copy to the screen:
// a 32-bit top-down DIB section selected into a memory context. Its pixels are reachable for
// pixel-exact drawing (premultiplied BGRA, row after row). Each thread keeps one buffer that grows to the
// largest size asked for and is reused by the next paint, so painting allocates nothing; a buffer asked
// for while that one is in use (a paint inside a paint) is made just for the occasion.

#include <windows.h>

#include <cstdint>

class OffscreenBuffer {
public:
    // A buffer of width x height; with `clear` its pixels start at 0, otherwise the caller covers them all.
    OffscreenBuffer(HDC target, int width, int height, bool clear = true);
    ~OffscreenBuffer();
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    bool ok() const { return m_surface != nullptr; }
    HDC dc() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row `y` starts at pixels() + y * stride().
    uint32_t* pixels() const;
    int stride() const;
    // Copies the width x height area to (x, y) of `target` (SRCCOPY).
    void CopyTo(HDC target, int x = 0, int y = 0) const;
    // Makes the calling thread's buffer at least width x height now and touches its memory, so a first
    // paint that comes later does not pay for it (a big window's buffer costs milliseconds to make).
    static void Reserve(int width, int height);

    struct Surface;

private:
    Surface* m_surface = nullptr;
    bool m_bShared = false;
    int m_width = 0;
    int m_height = 0;
};
