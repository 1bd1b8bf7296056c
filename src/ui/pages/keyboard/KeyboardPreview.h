#pragma once
// The keyboard's lighting preview: what the keyboard lighting page asks for (the effect code with its two
// levels, direction, colourful switch and colour) and, frame by frame, the colour and opacity of every key
// of the keyboard picture. Keys are told apart by their virtual-key codes and placed by their rectangles,
// so columns, rows and distances follow the picture. Pure arithmetic.

#include <windows.h>

#include <cstdint>
#include <vector>

struct KbPreviewBlock {
    int code = 0;          // the keyboard effect code; 0 nothing lit
    int first = 2;         // the first level (speed-like), 1 to 4
    int second = 4;        // the second level (brightness-like), 1 to 4
    int direction = 1;     // 1 or 2
    bool colourful = false;
    COLORREF colour = 0x0000FF;
    int respireType = 0; // breathing: 1 takes seven colours in turn when colourful
    int paomaType = 0;   // marquee: its walk over the keys (MarqueeType)
    int layout = 0;      // the keyboard's layout (KbLayout): the standard keys or a picture of its own
};

struct KbPreviewKey {
    RECT rect;
    int code; // virtual-key code, 0 none
};

class CKeyboardPreview {
public:
    // The shortest time between frames: faster effects move further per frame instead.
    static constexpr int kMinInterval = 100;

    // Starts `block` on `keys`; returns the frame interval in milliseconds (0: a still picture).
    int Start(const KbPreviewBlock& block, const std::vector<KbPreviewKey>& keys);
    void Stop();
    bool Running() const { return m_block.code != 0; }
    int Interval() const { return m_nInterval; }
    // Whether real key presses change the picture (KeyReaction).
    bool Reactive() const;
    void Step();
    // A real key press while the preview runs.
    void KeyReaction(int vk);

    // Per key, in the order of the keys given to Start: colour (0 unlit) and opacity 0-255.
    const std::vector<COLORREF>& Colours() const { return m_colours; }
    const std::vector<int>& Alphas() const { return m_alphas; }

private:
    int Random(int below);
    COLORREF PaletteColour(int index) const;
    int KeyOfCode(int vk) const;
    void Frame();

    KbPreviewBlock m_block;
    std::vector<KbPreviewKey> m_keys;
    std::vector<int> m_order;      // keys from left to right, top to bottom
    std::vector<int> m_sequence;   // the marquee's walk over the keys
    std::vector<int> m_column;     // each key's column by its centre (0 to kColumns - 1)
    std::vector<COLORREF> m_colours;
    std::vector<int> m_alphas;
    std::vector<int> m_levels;     // reactive and fading effects: each key's level
    std::vector<COLORREF> m_fixed; // colours chosen at the start (colourful variants)
    int m_nInterval = 0;
    int m_nSpeed = 1;              // how far one frame moves (frames faster than kMinInterval folded in)
    int m_nPlace = 0;
    int m_nAlpha = 180;
    bool m_bRising = false;
    int m_nColour = 0;
    unsigned m_nSeed = 12345;
    int m_nPressed = -1;           // burst and ripple: the key pressed last
    int m_nRadius = -1;            // its growing reach in pixels; -1 none
};
