#pragma once
// The pad's light strip and its lighting preview: the strip's cells (small pieces of a frame around the
// pad, counted anticlockwise from the top-right corner) and, frame by frame, the colour of every cell for
// the effect the pad lighting page chose. Pure arithmetic.

#include <windows.h>

#include <vector>

struct PadCell {
    RECT rect;
};

// The cells of the strip between the corners `first` and `second` (ptEft1, ptEft2), `width` pixels wide
// (EftGridW); at most `limit` cells. `cut` tells whether the count had to be cut.
std::vector<PadCell> BuildPadCells(POINT first, POINT second, int width, int limit, bool* cut);

struct PadPreviewBlock {
    int kind = 0;        // 1 one colour, 2 moving through the colours, 3 breathing, 5 gradient round the strip,
                         // 7 turning colour list, 8 random colours, 9 two runs from the top, 10 parts,
                         // 11 moving gradient, 12 colour pairs; 0 nothing lit
    int speed = 2;       // 1 to 3
    int level = 10;      // tenths
    int direction = 3;   // 3 clockwise, anything else anticlockwise
    std::vector<COLORREF> colours;
};

class CPadPreview {
public:
    static constexpr int kMinInterval = 100;
    // Starts the block over `cells` cells; returns the frame interval (0 still).
    int Start(const PadPreviewBlock& block, int cells);
    void Stop() { m_block = PadPreviewBlock{}; }
    bool Lit() const { return m_block.kind != 0 && !m_block.colours.empty(); }
    int Interval() const { return m_nInterval; }
    void Step();
    // One colour for the whole pad this frame (kinds 1 to 3).
    bool OneColour() const { return m_block.kind >= 1 && m_block.kind <= 3; }
    COLORREF Colour() const;
    const std::vector<COLORREF>& CellColours() const { return m_cells; }

private:
    void Frame();
    int Random(int below);

    PadPreviewBlock m_block;
    std::vector<COLORREF> m_cells;
    int m_nCells = 0;
    int m_nInterval = 0;
    int m_nFold = 1;
    int m_nStep = 1;
    int m_nPlace = 0;
    int m_nLevel = 0;
    bool m_bRising = true;
    int m_nColour = 0;
    std::vector<COLORREF> m_random;
    unsigned m_nSeed = 777;
};
