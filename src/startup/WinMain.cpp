// Process entry: the application object runs the whole life of the program inside InitInstance.
#include <windows.h>

#include "startup/TesselApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    CTesselApp app(instance);
    app.InitInstance();
    return app.ExitInstance();
}
