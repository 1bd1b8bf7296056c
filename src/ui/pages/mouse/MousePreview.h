#pragma once
// The lighting preview of the mouse picture: the block a mouse lighting page builds from its effect and
// settings, and the frames that follow from it. Pure arithmetic; the picture asks for the colour of each
// lit pixel.

#include <windows.h>

#include <vector>

// Preview kinds: 1 static, 2 breathing, 3 colour cycle, 4 colour switch, 5 zones breathing, 6 wave,
// 8 moving run, 9 moving run that turns round at the ends. 0 shows the picture unlit.
struct MousePreviewBlock {
    int kind = 0;
    int interval = 0;              // milliseconds between frames; 0 a still picture
    std::vector<COLORREF> colours; // the switched-on colours in order (never empty for a lit kind)
    int steps = 5;                 // brightness change per frame (breathing-like kinds) or travel per frame
    int level = 10;                // brightness in tenths
    int direction = 3;             // 3 up, anything else down
    bool turnRound = false;
    int zoneRows = 40;             // kind 5: rows per zone
};

class CMousePreview {
public:
    void Start(const MousePreviewBlock& block);
    void Stop() { m_block = MousePreviewBlock{}; }
    const MousePreviewBlock& Block() const { return m_block; }
    bool Lit() const { return m_block.kind != 0 && !m_block.colours.empty(); }
    bool Animated() const { return Lit() && m_block.interval > 0; }
    // Advances one frame.
    void Step();
    // True when every lit pixel has one colour in this frame (then Colour() gives it).
    bool OneColour() const;
    COLORREF Colour() const;
    // The colour of the lit pixel at row y of a picture `height` rows high.
    COLORREF ColourAt(int y, int height) const;

private:
    COLORREF Levelled(COLORREF c, int brightness) const; // brightness 0-255, then the block's level
    COLORREF Along(int y, int height) const;

    MousePreviewBlock m_block;
    int m_nColour = 0;      // current colour of the list
    int m_nBrightness = 0;  // 0-255
    bool m_bRising = true;
    int m_nPhase = 0;       // travel of the moving kinds
    int m_nBounce = 1;      // +1 / -1 for the turning run
    unsigned m_nRandom = 1; // picks of the random colour order
};
