#pragma once
// The orders in which the keyboard previews walk the keys. The standard keyboard is described by key codes:
// its rows (top to bottom, each left to right) and its 20 columns (left to right, each top to bottom).
// A picture of another layout is walked by the keys' places on it instead. The marquee's sequence is one
// of these walks, chosen by the keyboard's marquee type and layout; keys missing from the picture are
// left out. Pure logic.

#include <vector>

#include "ui/pages/keyboard/KeyboardPreview.h"

// Marquee types (the KB option PaomaType); any other value walks the rows.
enum MarqueeType : int {
    kMarqueeRows = 0,    // row by row, each from left to right
    kMarqueeSnake = 1,   // row by row, turning at each end (odd rows from right to left)
    kMarqueeColumns = 2, // column by column from left to right, each from top to bottom
};
// Keyboard layouts (the KB option KbLayout): 0 is the standard keyboard of the key-code tables; any
// other value is a picture of its own, walked by the keys' places.
inline constexpr int kStandardLayout = 0;
inline constexpr int kMaxMarqueeKeys = 512;

// The rows and columns of the standard keyboard, by virtual-key code.
const std::vector<std::vector<int>>& StandardKeyRows();
const std::vector<std::vector<int>>& StandardKeyColumns();

// The rows (keys whose tops lie within a few pixels, left to right) and the `columns` bands (by the keys'
// centres, each top to bottom) of the keys as placed; indices into `keys`.
std::vector<std::vector<int>> RowsByPlace(const std::vector<KbPreviewKey>& keys);
std::vector<std::vector<int>> ColumnsByPlace(const std::vector<KbPreviewKey>& keys, int columns);

// The marquee's walk over `keys` (indices into it, each key at most once, at most kMaxMarqueeKeys).
std::vector<int> MarqueeSequence(int marqueeType, int layout, const std::vector<KbPreviewKey>& keys);
