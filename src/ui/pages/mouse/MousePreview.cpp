#include "ui/pages/mouse/MousePreview.h"

#include <algorithm>

#include "ui/controls/PreviewColours.h"

namespace {
constexpr int kFull = 255;
constexpr int kRise = 5, kFall = 10;  // colour cycle: brightness per frame up and down
constexpr int kSwitchFrames = 12;     // colour switch: frames per colour at step 5
constexpr int kWaveLength = 256;      // wave and runs: one turn of the colour list
} // namespace

void CMousePreview::Start(const MousePreviewBlock& block) {
    m_block = block;
    m_nColour = 0;
    m_nPhase = 0;
    m_nBounce = 1;
    m_bRising = false;
    m_nBrightness = kFull;
    if (m_block.kind == 3) {
        m_nBrightness = 0;
        m_bRising = true;
    }
}

COLORREF CMousePreview::Levelled(COLORREF c, int brightness) const {
    return ScaleColour(ScaleColourByAlpha(c, brightness), m_block.level);
}

void CMousePreview::Step() {
    if (!Animated()) return;
    const int count = static_cast<int>(m_block.colours.size());
    switch (m_block.kind) {
    case 2: // breathing between off and the colour
    case 5:
        m_nBrightness += m_bRising ? m_block.steps : -m_block.steps;
        if (m_nBrightness >= kFull) m_nBrightness = kFull, m_bRising = false;
        if (m_nBrightness <= 0) m_nBrightness = 0, m_bRising = true;
        break;
    case 3: // the colours in turn, each rising by 5 and falling by 10
        if (m_bRising) {
            m_nBrightness = std::min(kFull, m_nBrightness + kRise * m_block.steps / 5);
            if (m_nBrightness == kFull) m_bRising = false;
        } else {
            m_nBrightness = std::max(0, m_nBrightness - kFall * m_block.steps / 5);
            if (m_nBrightness == 0) {
                m_bRising = true;
                if (m_block.turnRound && count > 1) { // random order, never the same twice
                    m_nRandom = m_nRandom * 1103515245u + 12345u;
                    m_nColour = (m_nColour + 1 + static_cast<int>((m_nRandom >> 16) % (count - 1))) % count;
                } else {
                    m_nColour = (m_nColour + 1) % count;
                }
            }
        }
        break;
    case 4: // the colour list step by step
        m_nPhase += m_block.steps;
        if (m_nPhase >= kSwitchFrames * 5) {
            m_nPhase = 0;
            m_nColour = (m_nColour + 1) % count;
        }
        break;
    case 9: // a run that turns round at the ends
        m_nPhase += m_nBounce * m_block.steps;
        if (m_nPhase >= kWaveLength) m_nPhase = kWaveLength, m_nBounce = -1;
        if (m_nPhase <= 0) m_nPhase = 0, m_nBounce = 1;
        break;
    default: // wave and runs move on and wrap
        m_nPhase = (m_nPhase + m_block.steps) % kWaveLength;
        break;
    }
}

bool CMousePreview::OneColour() const {
    const int kind = m_block.kind;
    return kind == 1 || kind == 2 || kind == 3 || kind == 4;
}

COLORREF CMousePreview::Colour() const {
    if (!Lit()) return 0;
    const COLORREF c = m_block.colours[std::min<size_t>(m_nColour, m_block.colours.size() - 1)];
    return Levelled(c, m_block.kind == 1 || m_block.kind == 4 ? kFull : m_nBrightness);
}

COLORREF CMousePreview::Along(int y, int height) const {
    // The colour list (and its first colour again) spread over the picture's height, shifted by the phase;
    // direction 3 moves it up the picture, anything else down.
    const int count = static_cast<int>(m_block.colours.size());
    if (count == 1) return m_block.colours[0];
    COLORREF ring[9];
    const int n = std::min(count, 8);
    for (int i = 0; i < n; ++i)
        ring[i] = m_block.colours[i];
    ring[n] = ring[0];
    const int place = height > 0 ? y * kWaveLength / height : 0;
    const int shift = m_block.direction == 3 ? m_nPhase : -m_nPhase;
    const int pos = ((place + shift) % kWaveLength + kWaveLength) % kWaveLength;
    return GradientColour(n + 1, ring, kWaveLength, pos);
}

COLORREF CMousePreview::ColourAt(int y, int height) const {
    if (!Lit()) return 0;
    switch (m_block.kind) {
    case 5: { // every zone breathes with its own phase
        const int zone = m_block.zoneRows > 0 ? y / m_block.zoneRows : 0;
        const int count = static_cast<int>(m_block.colours.size());
        int b = (m_nBrightness + zone * 85) % (2 * kFull);
        if (b > kFull) b = 2 * kFull - b;
        return Levelled(m_block.colours[zone % count], b);
    }
    case 6:
    case 8:
    case 9:
        return Levelled(Along(y, height), kFull);
    default:
        return Colour();
    }
}
