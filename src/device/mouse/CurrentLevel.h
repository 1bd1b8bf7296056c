#pragma once
// The current level of a mode as the mouse's general data encodes it: the high nibble n of a level byte
// and a mask byte whose bit i switches level i off. Counting the levels that are on, the n-th (from 1)
// is the current one.

#include <cstdint>

#include "device/hid/MouseFindings.h"

inline constexpr int kLodLevels = 8;

// DPI level over `levelCount` levels: the n-th enabled level; when there is none, n itself if it is below
// the level count, else `oldLevel`.
int DpiLevelFromGeneral(uint8_t levelByte, uint8_t disabledMask, int levelCount, int oldLevel);
// Lift-off-distance level over 8 levels: the n-th enabled level, else `oldLevel` unchanged.
int LodLevelFromGeneral(uint8_t levelByte, uint8_t disabledMask, int oldLevel);

// Takes the current DPI level of device mode modeIndex + 1 (0 to 2), counting `levelCount` DPI levels, and,
// with the ShowLOD option, its lift-off level from that mode's general data (at least 124 bytes) into `out`
// (-1 where the data tells none).
void TakeCurrentLevels(int modeIndex, const uint8_t* general, int levelCount, MouseFindings* out);
