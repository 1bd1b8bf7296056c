/*
 * Animates per-key colours and alphas for a keyboard lighting effect, chosen by m_block.code.
 * Start copies the block and keys, works out each key's column band, a top-to-bottom reading
 * order, optional fixed colours per key and the marquee walk, then returns the step interval. Step
 * advances the effect's counters m_nSpeed times and KeyReaction records a key press; both then
 * call Frame, which rebuilds m_colours and m_alphas from that state. The meaning of m_nPlace,
 * m_levels, m_nAlpha and m_nColour depends on the effect code. Both Step and KeyReaction return
 * early unless Running().
 */
#include "ui/pages/keyboard/KeyboardPreview.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/PreviewColours.h"
#include "ui/pages/keyboard/KeyOrders.h"

namespace {

// Keys are split into this many bands across the picture, for column and wave effects.
constexpr int kColumns = 20;
constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kMagenta = 0xFF00FF,
                   kYellow = 0x00FFFF, kCyan = 0xFFFF00, kWhite = 0xFFFFFF, kOrange = 0x0080FF;
constexpr COLORREF kPalette[6] = {kRed, kGreen, kBlue, kMagenta, kYellow, kWhite};

// Level maps: index by level 1 to 4, anything else takes the last entry.
int ByLevel(int level, std::initializer_list<int> values) {
    const int* v = values.begin();
    const int count = static_cast<int>(values.size());
    // Levels 1 to count-1 index directly; anything else, including level 0, takes the last entry.
    // For example, ByLevel(2, {50, 40, 30, 20, 15}) is 40, while ByLevel(0, …) and ByLevel(5, …)
    // are both 15.
    return level >= 1 && level < count ? v[level - 1] : v[count - 1];
}

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

int CKeyboardPreview::Random(int below) {
    // This is a linear congruential step on an unsigned seed, so it wraps without overflow. The
    // seed advances even when `below` is 0 or less, which returns 0.
    m_nSeed = m_nSeed * 1103515245u + 12345u;
    return below > 0 ? static_cast<int>((m_nSeed >> 16) % static_cast<unsigned>(below)) : 0;
}

COLORREF CKeyboardPreview::PaletteColour(int index) const {
    // The index wraps around the six palette colours, so the increasing m_nColour can be passed
    // directly.
    return kPalette[index % 6];
}

int CKeyboardPreview::KeyOfCode(int vk) const {
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].code == vk) return static_cast<int>(i);
    return -1;
}

bool CKeyboardPreview::Reactive() const {
    const int c = m_block.code;
    // These are the effects that react to key presses.
    return (c >= 17 && c <= 20) || c == 24;
}

void CKeyboardPreview::Stop() {
    // Resetting the block sets its code to 0 and the colours to 0, but the keys and other state
    // are left as they are.
    m_block = KbPreviewBlock{};
    std::fill(m_colours.begin(), m_colours.end(), 0);
}

int CKeyboardPreview::Start(const KbPreviewBlock& block, const std::vector<KbPreviewKey>& keys) {
    m_block = block;
    m_keys = keys;
    const size_t n = keys.size();
    m_colours.assign(n, 0);
    m_alphas.assign(n, 200);
    m_levels.assign(n, 0);
    m_fixed.assign(n, block.colour);
    m_nPlace = 0;
    m_nColour = 0;
    m_nPressed = -1;
    m_nRadius = -1;
    // Starting at 1 keeps the column division valid when there are no keys or every right edge is
    // at zero or less.
    int right = 1;
    for (const KbPreviewKey& k : keys)
        right = std::max<int>(right, k.rect.right);
    m_column.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        m_column[i] = std::clamp<int>(Centre(keys[i].rect).x * kColumns / right, 0, kColumns - 1);
    m_order.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_order[i] = static_cast<int>(i);
    // Tops within 6 pixels count as one row, which is then read left to right. Rain uses this
    // order to find the first key below a drop.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const RECT &ra = keys[a].rect, &rb = keys[b].rect;
        if (std::abs(ra.top - rb.top) > 6) return ra.top < rb.top;
        return ra.left < rb.left;
    });
    if (block.colourful) { // colours fixed at the start, neighbours different
        // Breathing and the marquee pick from red, green, blue and magenta, the others from six colours.
        const int choices = block.code == 3 || block.code == 5 ? 4 : 6;
        int last = -1;
        for (size_t i = 0; i < n; ++i) {
            int pick = Random(choices);
            // Each key avoids the previous key's colour. With four choices, a repeated pick of 2
            // becomes 3, and a repeated 3 becomes 0.
            if (pick == last) pick = (pick + 1) % choices;
            m_fixed[i] = PaletteColour(pick);
            last = pick;
        }
    }
    // Only the marquee (code 5) uses a walk.
    m_sequence = block.code == 5 ? MarqueeSequence(block.paomaType, block.layout, keys) : std::vector<int>{};
    const int first = block.first, second = block.second;
    int interval = 0;
    switch (block.code) {
    case 1: interval = 0; break;
    case 2: interval = ByLevel(first, {50, 40, 30, 20, 15}); m_nAlpha = ByLevel(second, {50, 100, 150, 200, 220}); break;
    case 3: interval = ByLevel(first, {25, 16, 10, 3}); m_nAlpha = 180; m_bRising = false; break;
    case 5: interval = ByLevel(first, {28, 24, 18, 10}); break;
    case 7: interval = 20; m_nAlpha = ByLevel(second, {30, 60, 100, 150, 160}); break;
    case 12: interval = ByLevel(first, {65, 50, 40, 35}); break;
    case 13: interval = 10; m_nAlpha = ByLevel(second, {50, 100, 120, 150, 160}); break;
    case 15: interval = ByLevel(first, {60, 50, 45, 40}); std::fill(m_levels.begin(), m_levels.end(), -1); break;
    case 16: interval = ByLevel(first, {280, 180, 110, 80, 80}); break;
    case 17: case 18: case 24: interval = 50; break;
    case 19: interval = 30; break;
    case 20: interval = ByLevel(first, {25, 20, 15, 15, 14}); break;
    case 21: interval = 20; break;
    case 22: interval = ByLevel(first, {120, 100, 80, 60, 40}); m_nAlpha = ByLevel(second, {50, 100, 150, 200, 220}); break;
    case 23: interval = 0; m_nAlpha = ByLevel(second, {100, 120, 150, 180, 200}); break;
    // An unknown code is stored as code 0 and returns interval 0, so no preview is drawn.
    default: m_block.code = 0; return 0;
    }
    // Each key starts at its own place, from 0 to 150, in the 200-step gradient.
    if (block.code == 22)
        for (size_t i = 0; i < n; ++i)
            m_levels[i] = Random(151);
    // Keys start fully lit; a press darkens them.
    if (block.code == 18 || block.code == 24) std::fill(m_levels.begin(), m_levels.end(), 255);
    // Faster effects are shown at the slowest frame rate the budget allows, moving further each frame.
    m_nSpeed = interval > 0 ? std::max(1, (kMinInterval + interval / 2) / interval) : 1;
    m_nInterval = interval > 0 ? std::max(interval, kMinInterval) : 0;
    Frame();
    return m_nInterval;
}

void CKeyboardPreview::KeyReaction(int vk) {
    if (!Running()) return;
    // The generic Shift, Control and Alt codes become the left-hand key codes, so a press matches
    // a key in the table.
    if (vk == 16) vk = 160;
    if (vk == 17) vk = 162;
    if (vk == 18) vk = 164;
    const int key = KeyOfCode(vk);
    if (key < 0) return;
    switch (m_block.code) {
    case 17:
        // Code 17 lights the pressed key at 220, then Step fades it. In colourful mode, each press
        // also takes the next palette colour.
        m_levels[key] = 220;
        m_fixed[key] = m_block.colourful ? PaletteColour(++m_nColour) : m_block.colour;
        break;
    case 18:
        // Code 18 sets the level below zero, so the key stays dark for a while before Step brings
        // it back up to 255.
        m_levels[key] = -50;
        break;
    case 24:
        m_levels[key] = 0;
        break;
    case 19:
    case 20:
        // This starts a ring at the pressed key. Step widens the ring until it passes 1200.
        m_nPressed = key;
        m_nRadius = 0;
        break;
    default:
        break;
    }
    Frame();
}

void CKeyboardPreview::Step() {
    // An interval of 0 means a static effect (codes 1 and 23), so there is nothing to advance.
    if (!Running() || m_nInterval == 0) return;
    const int n = static_cast<int>(m_keys.size());
    for (int s = 0; s < m_nSpeed; ++s) {
        switch (m_block.code) {
        case 2: m_nPlace = (m_nPlace + 1) % 200; break;
        case 3:
            // Breathing falls by 2 from 180. When the alpha goes below 5, it rises again and the
            // colour changes. After going above 180, it falls again.
            m_nAlpha += m_bRising ? 2 : -2;
            if (m_nAlpha < 5) {
                m_bRising = true;
                ++m_nColour;
            }
            if (m_nAlpha > 180) m_bRising = false;
            break;
        case 5: m_nPlace = m_sequence.empty() ? 0 : (m_nPlace + 1) % static_cast<int>(m_sequence.size()); break;
        case 7: case 13: m_nPlace += 20; break;
        case 12: m_nPlace = (m_nPlace + 1) % kColumns; break;
        case 15: {
            // Each column's drop moves down one key; a column without a drop may start one at its top.
            std::vector<int> next(m_levels.size(), -1);
            for (int c = 0; c < kColumns; ++c) {
                int lit = -1;
                for (int i = 0; i < n; ++i)
                    if (m_column[i] == c && m_levels[i] >= 0) lit = i;
                int below = -1;
                for (int i : m_order)
                    if (m_column[i] == c && (lit < 0 ? true : m_keys[i].rect.top > m_keys[lit].rect.top)) {
                        below = i;
                        break;
                    }
                // An empty column starts a drop at its top key on about one step in three.
                if (lit < 0 && Random(3) != 0) below = -1;
                if (below >= 0) next[below] = 1;
            }
            // All levels other than the new drops are reset to -1, so each column holds at most
            // one drop.
            m_levels = next;
            break;
        }
        case 16: ++m_nPlace; break;
        case 17:
            for (int& level : m_levels)
                level = std::max(0, level - ByLevel(m_block.first, {10, 20, 30, 40}));
            break;
        case 18: case 24:
            for (int& level : m_levels)
                level = std::min(255, level + ByLevel(m_block.first, {5, 10, 15, 20, 45}));
            break;
        case 19: case 20:
            // With first == 4, the ring widens by 20 per step; otherwise by 15. It ends once the
            // radius passes 1200.
            if (m_nRadius >= 0) m_nRadius += m_block.first == 4 ? 20 : 15;
            if (m_nRadius > 1200) m_nRadius = -1;
            break;
        case 21:
            // One random key flares to 240 each step, and then every key fades by 12.
            if (n > 0) m_levels[Random(n)] = 240;
            for (int& level : m_levels)
                level = std::max(0, level - 12);
            break;
        case 22:
            for (int& place : m_levels)
                place = (place + 4) % 200;
            break;
        default: break;
        }
    }
    Frame();
}

void CKeyboardPreview::Frame() {
    const int n = static_cast<int>(m_keys.size());
    const int second = m_block.second;
    auto set = [&](int i, COLORREF c, int alpha) {
        m_colours[i] = c;
        m_alphas[i] = std::clamp(alpha, 0, 255);
    };
    auto colourOf = [&](int i) { return m_block.colourful ? m_fixed[i] : m_block.colour; };
    // Keys the effect does not set this frame keep colour 0.
    std::fill(m_colours.begin(), m_colours.end(), 0);
    switch (m_block.code) {
    case 1: {
        const int tenths = ByLevel(second, {4, 6, 7, 8});
        for (int i = 0; i < n; ++i)
            set(i, ScaleColour(colourOf(i), tenths), 220);
        break;
    }
    case 2: {
        static constexpr COLORREF kNeon[6] = {kRed, kGreen, kBlue, kMagenta, kOrange, kRed};
        const COLORREF c = GradientColour(6, kNeon, 200, m_nPlace);
        for (int i = 0; i < n; ++i)
            set(i, c, m_nAlpha);
        break;
    }
    case 3: {
        // Colourful: seven colours in turn, one per breath (RespireType 1), or each key its own fixed colour.
        static constexpr COLORREF kSeven[7] = {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite};
        const bool inTurn = m_block.respireType == 1;
        for (int i = 0; i < n; ++i)
            set(i, !m_block.colourful ? m_block.colour : inTurn ? kSeven[m_nColour % 7] : m_fixed[i], m_nAlpha);
        break;
    }
    case 5: {
        // The 12 keys from the current place backwards along the walk.
        const int tenths = ByLevel(second, {6, 8, 9, 10});
        const int length = static_cast<int>(m_sequence.size());
        for (int k = 0; k < 12 && k < length; ++k) {
            // Going backwards along the walk wraps around. With length 50, place 3 and k = 5, the
            // index is ((3 - 5) % 50 + 50) % 50 = 48.
            const int i = m_sequence[((m_nPlace - k) % length + length) % length];
            set(i, ScaleColour(colourOf(i), tenths), 220);
        }
        break;
    }
    case 7:
    case 13: {
        static constexpr COLORREF kWave7[5] = {kMagenta, kYellow, kGreen, kBlue, kMagenta};
        static constexpr COLORREF kWave13[6] = {kGreen, kBlue, kMagenta, kRed, kYellow, kGreen};
        const int a = m_block.code == 7 ? ByLevel(m_block.first, {1, 2, 4, 8}) : ByLevel(m_block.first, {1, 2, 4, 6});
        // For code 7 with first 2, a = 2, so period = 300 and length = 1200. Column 4 is then
        // offset by 300 along the wave. Direction 2 mirrors the columns.
        const int period = (m_block.code == 7 ? 600 : 1000) / a;
        const int length = period * (m_block.code == 7 ? 4 : 5);
        for (int i = 0; i < n; ++i) {
            const int column = m_block.direction == 2 ? kColumns - 1 - m_column[i] : m_column[i];
            const int pos = ((m_nPlace * 1 - column * period / 4) % length + length) % length;
            const COLORREF c = m_block.code == 7 ? GradientColour(5, kWave7, length, pos)
                                                 : GradientColour(6, kWave13, length, pos);
            set(i, c, m_nAlpha);
        }
        break;
    }
    case 12: {
        const int tenths = ByLevel(second, {6, 8, 9, 10});
        const int previous = (m_nPlace + kColumns - 1) % kColumns;
        for (int i = 0; i < n; ++i) {
            if (m_column[i] == m_nPlace) set(i, ScaleColour(colourOf(i), tenths), 220);
            // The previous column trails at 4 tenths less, but never below 1. With tenths 8, the
            // trail uses 4.
            if (m_column[i] == previous) set(i, ScaleColour(colourOf(i), std::max(1, tenths - 4)), 220);
        }
        break;
    }
    case 15: {
        const int tenths = ByLevel(second, {4, 6, 7, 10});
        for (int i = 0; i < n; ++i)
            if (m_levels[i] >= 0) set(i, ScaleColour(colourOf(i), tenths), 220);
        break;
    }
    case 16: {
        static constexpr COLORREF kFlicker[7] = {kRed, 0, kGreen, 0, kBlue, 0, kMagenta};
        const int tenths = ByLevel(second, {4, 6, 7, 8});
        for (int i = 0; i < n; ++i) {
            // Every frame picks again from seven entries, every second one being 0 (off), and
            // avoids the key's last pick. Because of this, a key-reaction redraw also changes the
            // colours.
            int pick = Random(7);
            if (pick == m_levels[i]) pick = (pick + 1) % 7;
            m_levels[i] = pick;
            set(i, ScaleColour(kFlicker[pick], tenths), 220);
        }
        break;
    }
    case 17:
        for (int i = 0; i < n; ++i)
            if (m_levels[i] > 0) set(i, m_fixed[i], m_levels[i]);
        break;
    case 18:
    case 24: {
        const int full = m_block.code == 18 ? ByLevel(second, {100, 120, 150, 180, 200})
                                            : ByLevel(second, {80, 120, 150, 200, 220});
        for (int i = 0; i < n; ++i)
            if (m_levels[i] > 0) set(i, colourOf(i), std::min(m_levels[i], full));
        break;
    }
    case 19:
    case 20: {
        // Nothing is drawn until a press has started a ring.
        if (m_nPressed < 0 || m_nRadius < 0) break;
        const POINT centre = Centre(m_keys[m_nPressed].rect);
        const int tenths = ByLevel(second, {4, 6, 8, 10});
        for (int i = 0; i < n; ++i) {
            const POINT p = Centre(m_keys[i].rect);
            const int dx = std::abs(p.x - centre.x), dy = std::abs(p.y - centre.y);
            const int reach = m_block.code == 20 ? dx + dy : static_cast<int>(std::max(dx, dy));
            // The ring is 30 pixels wide. Code 20 measures distance as dx + dy, which gives a
            // diamond; code 19 uses max(dx, dy), which gives a square.
            if (reach <= m_nRadius && reach > m_nRadius - 30) set(i, ScaleColour(colourOf(i), tenths), 220);
        }
        break;
    }
    case 21: {
        const int peak = ByLevel(second, {40, 100, 150, 220, 240});
        for (int i = 0; i < n; ++i)
            if (m_levels[i] > 0) set(i, colourOf(i), m_levels[i] * peak / 240);
        break;
    }
    case 22: {
        static constexpr COLORREF kDrift[6] = {kRed, kGreen, kBlue, kMagenta, kWhite, kRed};
        for (int i = 0; i < n; ++i)
            set(i, GradientColour(6, kDrift, 200, m_levels[i]), m_nAlpha);
        break;
    }
    case 23: {
        static constexpr COLORREF kRainbow[9] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
                                                 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};
        for (int i = 0; i < n; ++i) {
            // The 20 columns are spread over the 9 rainbow entries, about 2.375 columns per entry.
            // Column 5 gives b = 2 and pos = (5 - 4.75)·100 = 25, which mixes entries 2 and 3.
            const int b = static_cast<int>(m_column[i] / 2.375);
            const int pos = static_cast<int>((m_column[i] - 2.375 * b) * 100);
            set(i, m_block.colourful ? BlendColour(kRainbow[std::min(b + 1, 8)], kRainbow[b], 200, pos) : m_block.colour,
                m_nAlpha);
        }
        break;
    }
    default:
        break;
    }
}
