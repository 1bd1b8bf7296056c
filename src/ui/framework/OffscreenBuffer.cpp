#include "ui/framework/OffscreenBuffer.h"

OffscreenBuffer::OffscreenBuffer(HDC target, int width, int height) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_dc = CreateCompatibleDC(target);
    if (!m_dc) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap) return;
    m_bits = static_cast<uint32_t*>(bits);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
}

OffscreenBuffer::~OffscreenBuffer() {
    if (m_dc && m_oldBitmap) SelectObject(m_dc, m_oldBitmap);
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_dc) DeleteDC(m_dc);
}

void OffscreenBuffer::CopyTo(HDC target, int x, int y) const {
    if (ok()) BitBlt(target, x, y, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}
