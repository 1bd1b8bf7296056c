#pragma once
// MouseFindings: what the mouse's discovery read from it (its device mode, debounce, sensor and current
// levels). The driver fills it on the thread that searched; the window takes it over with the search's
// result and makes it the program's view of the mouse (a level of -1 leaves the one known before).

#include <cstdint>

struct MouseFindings {
    int mode = -1;     // what the mouse said its mode is: 1 to 3, 255 unusable; -1 not read
    int debounce = -1; // 2 to 8 (5 in place of anything else); -1 not read
    uint32_t sensor = 0; // the sensor the mouse reported, to be made current (auto switch); 0 none
    int dpiLevel[3] = {-1, -1, -1};
    int lodLevel[3] = {-1, -1, -1};
};
