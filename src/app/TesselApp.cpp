/*
 * InitInstance returns false and ExitInstance returns 0, doing no other work.
 */
#include "app/TesselApp.h"

bool CTesselApp::InitInstance() { return false; }
int CTesselApp::ExitInstance() { return 0; }
