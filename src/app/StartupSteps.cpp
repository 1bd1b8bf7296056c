#include "app/StartupSteps.h"

#include "config/SensorTable.h"

void BuildStartupSensorTable() { BuildSensorTable(); }

// Filled in as the text table and menu library land.
void LoadStartupTexts(const wchar_t*) {}
const wchar_t* StartupText(StartupTextId) { return L""; }
void LoadStartupMenuLibrary() {}
