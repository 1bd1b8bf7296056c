#pragma once
// The main window's notification-area icon and its menu. The icon reports mouse actions to its window
// with the callback message; the menu's two entries arrive as WM_COMMAND without a source control.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <thread>

inline constexpr UINT kTrayCmdShow = 24576;
inline constexpr UINT kTrayCmdExit = 24577;

class CTrayIcon {
public:
    CTrayIcon() = default;
    ~CTrayIcon() { Remove(); }
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Adds the icon with `text` as its tip and balloon text (information balloon, 5 s). The shell takes
    // a while to answer (some 20 ms under Wine), so the call is made on a thread of its own and the
    // window goes on starting; Exists and Remove wait for that call.
    void Add(HWND window, HICON icon, const wchar_t* text, UINT callbackMessage);
    void Remove();
    // True when the shell took the icon.
    bool Exists();
    // Shows `text` in an information balloon at the icon (when the icon exists).
    void ShowBalloon(const wchar_t* text);
    // The text of the last balloon asked for since the icon was added (tests read it).
    const std::wstring& LastBalloon() const { return m_strLastBalloon; }

    // The tray menu at the cursor: `showText` (kTrayCmdShow), a separator, `exitText` (kTrayCmdExit).
    static void RunMenu(HWND window, const wchar_t* showText, const wchar_t* exitText);

private:
    void WaitForAdd();

    NOTIFYICONDATAW m_data{};
    bool m_bAdded = false;
    std::wstring m_strLastBalloon;
    std::thread m_adding;
};
