// Process entry: the application object runs the whole life of the program inside InitInstance.
#include <windows.h>

#include "startup/TesselApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    CTesselApp app(instance, commandLine);
    app.InitInstance();
    return app.ExitInstance();
}
