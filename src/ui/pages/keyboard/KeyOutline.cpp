#include "ui/pages/keyboard/KeyOutline.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/PreviewColours.h"

namespace {

void BlendPixel(uint32_t* pixels, int width, int height, int x, int y, COLORREF colour, int alpha) {
    BlendRect(pixels, width, height, RECT{x, y, x + 1, y + 1}, colour, alpha);
}

} // namespace

void CKeyOutline::Set(const POINT* corners, int count) {
    m_corners.clear();
    if (!corners || count < 3) return;
    m_corners.assign(corners, corners + count);
    // A closed outline repeats its first corner at the end; the polygon needs it once.
    if (m_corners.size() > 3 && m_corners.front().x == m_corners.back().x && m_corners.front().y == m_corners.back().y)
        m_corners.pop_back();
}

bool CKeyOutline::Contains(POINT point) const {
    if (m_corners.size() < 3) return false;
    // The pixel's centre against every edge, doubled so that all values stay integers.
    const long long px = 2LL * point.x + 1, py = 2LL * point.y + 1;
    bool inside = false;
    for (size_t i = 0, j = m_corners.size() - 1; i < m_corners.size(); j = i++) {
        const long long xi = 2LL * m_corners[i].x, yi = 2LL * m_corners[i].y;
        const long long xj = 2LL * m_corners[j].x, yj = 2LL * m_corners[j].y;
        if ((yi > py) == (yj > py)) continue;
        // The edge's x at the centre's height, compared without dividing.
        const long long lhs = (px - xi) * (yj - yi), rhs = (xj - xi) * (py - yi);
        if (yj > yi ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

void CKeyOutline::Fill(uint32_t* pixels, int width, int height, COLORREF colour, int alpha) const {
    if (m_corners.size() < 3) return;
    int left = m_corners[0].x, right = left, top = m_corners[0].y, bottom = top;
    for (const POINT& p : m_corners) {
        left = std::min<int>(left, p.x), right = std::max<int>(right, p.x);
        top = std::min<int>(top, p.y), bottom = std::max<int>(bottom, p.y);
    }
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width), bottom = std::min(bottom, height);
    for (int y = top; y < bottom; ++y) {
        // Runs of inside pixels are blended as one rectangle each.
        int run = -1;
        for (int x = left; x <= right; ++x) {
            const bool in = x < right && Contains(POINT{x, y});
            if (in && run < 0) run = x;
            if (!in && run >= 0) {
                BlendRect(pixels, width, height, RECT{run, y, x, y + 1}, colour, alpha);
                run = -1;
            }
        }
    }
}

void CKeyOutline::Stroke(uint32_t* pixels, int width, int height, COLORREF colour, int alpha) const {
    const size_t n = m_corners.size();
    for (size_t i = 0; i < n; ++i) {
        POINT a = m_corners[i];
        const POINT b = m_corners[(i + 1) % n];
        // Bresenham's line; each corner is drawn once, as the start of its line.
        const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        int error = dx + dy;
        while (a.x != b.x || a.y != b.y) {
            BlendPixel(pixels, width, height, a.x, a.y, colour, alpha);
            const int twice = 2 * error;
            if (twice >= dy) error += dy, a.x += sx;
            if (twice <= dx) error += dx, a.y += sy;
        }
    }
}
