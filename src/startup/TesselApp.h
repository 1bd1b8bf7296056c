#pragma once
// The application object: brings the process up in a fixed order and runs the main window modally.

#include <windows.h>

#include <string>

class CTesselApp {
public:
    // `commandLine`: what follows the program's name (--profile "<name>", --tray, --help).
    explicit CTesselApp(HINSTANCE instance, const wchar_t* commandLine = L"")
        : m_hInstance(instance), m_commandLine(commandLine ? commandLine : L"") {}
    // Runs the start-up sequence and the main window; always returns false (the process then ends).
    bool InitInstance();
    int ExitInstance();

private:
    HINSTANCE m_hInstance;
    std::wstring m_commandLine;
    ULONG_PTR m_gdiplusToken = 0;
    HANDLE m_hMutex = nullptr;
    bool m_bWindowCreated = false;
    bool m_bFontRegistered = false;  // appfont.ttf was added as a private font

    // The command line's help or fault, told before anything else happens; true when the start ends here.
    bool AnswerCommandLine();
    // A second copy: hands its request to the running copy (the profile to switch to, or to show itself).
    void HandToRunningCopy();
};
