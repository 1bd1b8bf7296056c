/*
 * Decodes a picture, and optionally its window shape, on a worker thread. Start, both Take methods
 * and the destructor first join that thread, so the results are read only after it has written
 * them.
 */
#include "ui/windows/SkinPreload.h"

#include "ui/controls/ImageHelpers.h"

CSkinPreload::~CSkinPreload() {
    Wait();
    // A shape that was never taken is still owned here.
    if (m_shape) DeleteObject(m_shape);
}

void CSkinPreload::Start(const std::wstring& path, COLORREF shapeColour, uint32_t toleranceRgb) {
    Wait();
    m_thread = std::thread([this, path, shapeColour, toleranceRgb] {
        m_background = SkinImage::Load(path);
        if (m_background && shapeColour)
            m_shape = WindowShapeFromImage(*m_background, RgbFromColorRef(shapeColour), toleranceRgb);
    });
}

void CSkinPreload::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

SkinImagePtr CSkinPreload::TakeBackground() {
    Wait();
    return std::move(m_background);
}

HRGN CSkinPreload::TakeShape() {
    Wait();
    HRGN shape = m_shape;
    m_shape = nullptr;
    return shape;
}
