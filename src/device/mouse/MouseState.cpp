/*
 * Defines the reported-state globals; each starts at -1 until the mouse reports.
 */
#include "device/mouse/MouseState.h"

int g_nCurMode = -1;
int g_nCurDpiLevel[kMouseModesReported] = {-1, -1, -1};
int g_nCurLODLevel[kMouseModesReported] = {-1, -1, -1};
