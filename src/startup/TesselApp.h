#pragma once
// The application object: brings the process up in a fixed order and runs the main window modally.

#include <windows.h>

class CTesselApp {
public:
    explicit CTesselApp(HINSTANCE instance) : m_hInstance(instance) {}
    // Runs the start-up sequence and the main window; always returns false (the process then ends).
    bool InitInstance();
    int ExitInstance();

private:
    HINSTANCE m_hInstance;
    ULONG_PTR m_gdiplusToken = 0;
    HANDLE m_hMutex = nullptr;
    bool m_bWindowCreated = false;
    bool m_bFontRegistered = false;  // appfont.ttf was added as a private font
};
