/*
 * Cuts the pad's light strip into cells and works out each frame of the lighting preview.
 * BuildPadCells places four zones around the rectangle between the two corners and cuts each zone
 * into cells 3 pixels long, running anticlockwise. CPadPreview::Start copies the block, resets the
 * animation state and picks an interval and step for each effect kind. Step then advances a place,
 * or a breathing level, once per fold. Frame fills the per-cell colours, while Colour serves the
 * one-colour kinds. The random generator keeps its seed across Start calls.
 */
#include "ui/pages/pad/PadPreview.h"

#include <algorithm>

#include "ui/controls/PreviewColours.h"

namespace {

constexpr int kCellLength = 3;

// Cuts a zone of `length` pixels into cells of 3 pixels (and a shorter last one); `place(offset, size)`
// gives a cell's rectangle from its distance along the zone's running direction.
template <class Place> void CutZone(int length, std::vector<PadCell>& cells, Place place) {
    // There is never less than one whole cell. For example, length 10 gives cells at offsets 0, 3
    // and 6 of size 3, plus a last cell of size 1 at offset 9.
    const int whole = std::max(1, length / kCellLength);
    for (int i = 0; i < whole; ++i)
        cells.push_back({place(i * kCellLength, kCellLength)});
    if (length % kCellLength) cells.push_back({place(whole * kCellLength, length % kCellLength)});
}

// A speed of 1 or less picks a, 2 picks b, and anything higher picks c.
int Pick(int speed, int a, int b, int c) {
    return speed <= 1 ? a : speed == 2 ? b : c;
}

} // namespace

std::vector<PadCell> BuildPadCells(POINT first, POINT second, int w, int limit, bool* cut) {
    std::vector<PadCell> cells;
    const int x1 = first.x, y1 = first.y, x2 = second.x, y2 = second.y;
    // Top and bottom reach w/2 past each corner and are w high, just above y1 or just below y2.
    // Left and right are w wide, outside x1 or from x2, between y1 and y2. For example, first
    // (10,10), second (110,60) and w 6 give top {7,4,113,10}: 106 pixels, so 35 cells plus one of
    // 1.
    const RECT top{x1 - w / 2, y1 - w, x2 + w / 2, y1};
    const RECT left{x1 - w, y1, x1, y2};
    const RECT bottom{x1 - w / 2, y2, x2 + w / 2, y2 + w};
    const RECT right{x2, y1, x2 + w, y2};
    // Anticlockwise from the top-right corner: top leftwards, left downwards, bottom rightwards, right upwards.
    CutZone(top.right - top.left, cells, [&](int at, int size) {
        // The top zone is measured from its right edge. With the example above, offset 0 and size
        // 3 give {110,4,113,10}.
        return RECT{top.right - at - size, top.top, top.right - at, top.bottom};
    });
    CutZone(left.bottom - left.top, cells, [&](int at, int size) {
        return RECT{left.left, left.top + at, left.right, left.top + at + size};
    });
    CutZone(bottom.right - bottom.left, cells, [&](int at, int size) {
        return RECT{bottom.left + at, bottom.top, bottom.left + at + size, bottom.bottom};
    });
    CutZone(right.bottom - right.top, cells, [&](int at, int size) {
        // The right zone runs upwards from the bottom and ends at the top-right corner, where the
        // ring began.
        return RECT{right.left, right.bottom - at - size, right.right, right.bottom - at};
    });
    // Whether the list was cut is recorded before it is resized.
    if (cut) *cut = static_cast<int>(cells.size()) > limit;
    if (static_cast<int>(cells.size()) > limit) cells.resize(limit);
    return cells;
}

int CPadPreview::Random(int below) {
    // This is a linear congruential step. Only the bits from 16 upwards are used; below <= 0 gives
    // 0.
    m_nSeed = m_nSeed * 1103515245u + 12345u;
    return below > 0 ? static_cast<int>((m_nSeed >> 16) % static_cast<unsigned>(below)) : 0;
}

int CPadPreview::Start(const PadPreviewBlock& block, int cells) {
    m_block = block;
    // A negative cell count becomes 0. Every cell starts dark.
    m_nCells = std::max(0, cells);
    m_cells.assign(m_nCells, 0);
    m_nPlace = 0;
    m_nLevel = 0;
    m_bRising = true;
    m_nColour = 0;
    // With kind 0 or no colours, the interval is 0 and the cells stay dark.
    if (!Lit()) {
        m_nInterval = 0;
        return 0;
    }
    // The speed is clamped to 1..3 before Pick.
    const int s = std::clamp(block.speed, 1, 3);
    int interval = 0;
    m_nStep = 1;
    switch (block.kind) {
    // Kind 1 is still. An interval of 0 means Step does nothing.
    case 1: interval = 0; break;
    case 2: interval = Pick(s, 60, 40, 25); break;
    case 3: interval = Pick(s, 40, 25, 15); break;
    case 5: interval = Pick(s, 70, 50, 40); m_nStep = Pick(s, 8, 10, 16); break;
    case 7: interval = Pick(s, 1000, 500, 300); break;
    case 8: interval = Pick(s, 1000, 500, 200); break;
    case 9: interval = 70; m_nStep = Pick(s, 10, 18, 24); break;
    case 10: interval = 80; m_nStep = Pick(s, 2, 4, 7); break;
    case 11: interval = 70; m_nStep = Pick(s, 22, 28, 42); break;
    case 12: interval = Pick(s, 800, 400, 300); break;
    // Any other kind becomes kind 0, so Lit() turns false.
    default: m_block.kind = 0; m_nInterval = 0; return 0;
    }
    // Fold is the number of steps run per shown frame when the interval is below kMinInterval, so
    // the pace is kept. For example, kind 3 at speed 3 has interval 15, which gives fold
    // (100+7)/15 = 7 and a shown interval of 100. Kind 7 at speed 1 has interval 1000, which gives
    // fold 1.
    m_nFold = interval > 0 ? std::max(1, (kMinInterval + interval / 2) / interval) : 1;
    m_nInterval = interval > 0 ? std::max(interval, kMinInterval) : 0;
    // Kind 11 running anticlockwise starts at the last cell.
    if (block.kind == 11 && block.direction != 3) m_nPlace = m_nCells - 1;
    // The first frame is computed now, so colours exist before the first Step.
    Frame();
    return m_nInterval;
}

COLORREF CPadPreview::Colour() const {
    if (!Lit()) return 0;
    const std::vector<COLORREF>& c = m_block.colours;
    const int count = static_cast<int>(c.size());
    switch (m_block.kind) {
    case 2: {
        // The first colour is appended so the gradient wraps round. Each colour gets 60 places, so
        // 3 colours make a cycle of 180.
        std::vector<COLORREF> ring(c);
        ring.push_back(c[0]);
        const int length = 60 * count;
        return ScaleColour(GradientColour(count + 1, ring.data(), length, m_nPlace % length), m_block.level);
    }
    case 3:
        // The breathing level (0..255) scales the current colour before the page level is applied.
        return ScaleColour(ScaleColourByAlpha(c[m_nColour % count], m_nLevel), m_block.level);
    default:
        // Kind 1 shows the first colour.
        return ScaleColour(c[0], m_block.level);
    }
}

void CPadPreview::Step() {
    // An unlit or still preview never moves.
    if (!Lit() || m_nInterval == 0) return;
    const int count = static_cast<int>(m_block.colours.size());
    for (int f = 0; f < m_nFold; ++f) {
        switch (m_block.kind) {
        case 3:
            // The level rises by 5 and falls by 10: 51 steps up and 26 down. At the bottom, the
            // next colour is current+1+Random(count-1) modulo count, so it never repeats when
            // count > 1. For example, with 4 colours and current 2, the next is 3, 0 or 1.
            m_nLevel += m_bRising ? 5 : -10;
            if (m_nLevel >= 255) m_nLevel = 255, m_bRising = false;
            if (m_nLevel <= 0) {
                m_nLevel = 0;
                m_bRising = true;
                int next = count > 1 ? (m_nColour + 1 + Random(count - 1)) % count : 0;
                m_nColour = next;
            }
            break;
        // Kind 7 turns the colour list by one position each step.
        case 7: m_nPlace = (m_nPlace + 1) % std::max(1, count); break;
        // Kind 12 counts 0..13; Frame folds this into 0..7..0.
        case 12: m_nPlace = (m_nPlace + 1) % 14; break;
        default:
            // The place moves by m_nStep: forwards for direction 3, backwards otherwise.
            m_nPlace += (m_block.direction == 3 ? 1 : -1) * m_nStep;
            break;
        }
    }
    Frame();
}

void CPadPreview::Frame() {
    // One-colour kinds are served by Colour(); with no cells there is nothing to fill.
    if (!Lit() || OneColour() || m_nCells == 0) return;
    const std::vector<COLORREF>& c = m_block.colours;
    const int count = static_cast<int>(c.size());
    const int n = m_nCells;
    // Gives a non-negative modulo: with n 10, -3 wraps to 7.
    auto wrap = [n](int v) { return ((v % n) + n) % n; };
    // The list is closed into a ring and spread over all n cells, starting shift cells along.
    auto gradientRound = [&](const std::vector<COLORREF>& list, int shift) {
        std::vector<COLORREF> ring(list);
        ring.push_back(list[0]);
        const int k = static_cast<int>(ring.size());
        for (int i = 0; i < n; ++i)
            m_cells[i] = ScaleColour(GradientColour(k, ring.data(), n, wrap(i + shift)), m_block.level);
    };
    switch (m_block.kind) {
    case 5:
    case 11:
        // Kinds 5 and 11 differ only in the interval and step chosen in Start.
        gradientRound(c, m_nPlace);
        break;
    case 7: {
        // The list is rotated by the place: A,B,C at place 1 becomes B,C,A.
        std::vector<COLORREF> turned(count);
        for (int i = 0; i < count; ++i)
            turned[i] = c[(i + m_nPlace) % count];
        gradientRound(turned, 0);
        break;
    }
    case 8: {
        // Four new random picks are made on every Frame, and adjacent picks differ when there is
        // more than one colour.
        std::vector<COLORREF> picks;
        int last = -1;
        for (int i = 0; i < 4; ++i) {
            int p = Random(count);
            if (p == last && count > 1) p = (p + 1) % count;
            picks.push_back(c[p]);
            last = p;
        }
        gradientRound(picks, 0);
        break;
    }
    case 9: {
        static constexpr COLORREF kRuns[9] = {0x0000FF, 0x0000FF, 0x0000FF, 0xFF00FF, 0x00FF00,
                                              0xFF00FF, 0x00FF00, 0xFF00FF, 0x0000FF};
        // Each of the nine runs spans n/8 cells. For example, with n 80: per 10 and middle 10, so
        // cell 25 is 15 away, and at place 0 it gets run 1.
        const int per = std::max(1, n / 8);
        const int middle = n > 0 ? n / 8 : 0; // the middle of the top zone, counted from the top-right corner
        for (int i = 0; i < n; ++i) {
            const int away = std::min(wrap(i - middle), wrap(middle - i)); // both ways round from the middle
            m_cells[i] = ScaleColour(kRuns[(wrap(away - m_nPlace) / per) % 9], m_block.level);
        }
        break;
    }
    case 10: {
        // The strip is split into five parts. Parts 0 and 2 are lit and the rest are dark. For
        // example, with n 50: part 10, so at 25 the cell is lit with c[2 % count].
        const int part = std::max(1, n / 5);
        for (int i = 0; i < n; ++i) {
            const int at = wrap(i - m_nPlace);
            const bool lit = at < part || (at >= 2 * part && at < 3 * part);
            m_cells[i] = lit ? ScaleColour(c[(at / part) % count], m_block.level) : 0;
        }
        break;
    }
    case 12: {
        // With one colour, both a and b are that colour. pos climbs 0..7 and falls back, and the
        // two halves blend in opposite orders.
        const COLORREF a = c[0], b = c[std::min(1, count - 1)];
        const int pos = m_nPlace < 7 ? m_nPlace : 14 - m_nPlace;
        for (int i = 0; i < n; ++i) {
            const bool firstHalf = i < n / 2;
            m_cells[i] = ScaleColour(firstHalf ? BlendColour(b, a, 7, pos) : BlendColour(a, b, 7, pos), m_block.level);
        }
        break;
    }
    default:
        break;
    }
}
