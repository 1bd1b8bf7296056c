#include "app/StartupSteps.h"

// Filled in as the sensor table, text table and menu library land.
void BuildStartupSensorTable() {}
void LoadStartupTexts(const wchar_t*) {}
const wchar_t* StartupText(StartupTextId) { return L""; }
void LoadStartupMenuLibrary() {}
