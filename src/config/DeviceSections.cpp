#include "config/DeviceSections.h"

#include "config/GlobalVars.h"

// Wired to the mouse, keyboard and pad readers as they land.
void ReadDeviceSections() {}
void LoadKeyTables() {}
