#pragma once
// What the mouse last reported about itself: its device mode and the current DPI and lift-off-distance
// level of each of its three modes. Set by the mouse's discovery and by its button reports.

inline constexpr int kMouseModesReported = 3;

// Device mode 1 to 3 the mouse reported when it was last found, 255 when its answer was unusable; -1 before.
extern int g_nCurMode;
// DPI level index of device modes 1 to 3; -1 before the mouse reported one.
extern int g_nCurDpiLevel[kMouseModesReported];
// Lift-off-distance level (0 to 7) of device modes 1 to 3; -1 before the mouse reported one.
extern int g_nCurLODLevel[kMouseModesReported];
