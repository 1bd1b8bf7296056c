// Keeps Wine's desktop process alive during a test run, so that each GUI test does not pay for its restart.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}
