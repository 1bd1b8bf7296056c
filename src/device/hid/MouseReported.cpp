/*
 * Holds the program's record of the mouse state and merges a discovery's findings into it field by
 * field.
 */
#include "device/hid/MouseReported.h"

#include "config/SensorTable.h"

int g_nCurMode = -1;
int g_nCurDpiLevel[kMouseModeCount] = {-1, -1, -1};
int g_nCurLODLevel[kMouseModeCount] = {-1, -1, -1};
int g_nDebounce = 5;

void TakeMouseFindings(const MouseFindings& found) {
    // Each field keeps its earlier value when the finding holds its "not read" marker: -1 for mode
    // and debounce, 0 for sensor, and a negative number for a level.
    if (found.mode != -1) g_nCurMode = found.mode;
    if (found.debounce != -1) g_nDebounce = found.debounce;
    if (found.sensor != 0) set_cur_sensor(found.sensor);
    for (int mode = 0; mode < kMouseModeCount; ++mode) {
        if (found.dpiLevel[mode] >= 0) g_nCurDpiLevel[mode] = found.dpiLevel[mode];
        if (found.lodLevel[mode] >= 0) g_nCurLODLevel[mode] = found.lodLevel[mode];
    }
}
