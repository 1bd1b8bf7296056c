#pragma once
// The main window's notification-area icon and its menu. The icon reports mouse actions to its window
// with the callback message; the menu's two entries arrive as WM_COMMAND without a source control.

#include <windows.h>

#include <shellapi.h>

inline constexpr UINT kTrayCmdShow = 24576;
inline constexpr UINT kTrayCmdExit = 24577;

class CTrayIcon {
public:
    CTrayIcon() = default;
    ~CTrayIcon() { Remove(); }
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Adds the icon with `text` as its tip and balloon text (information balloon, 5 s); false when the
    // shell refused it.
    bool Add(HWND window, HICON icon, const wchar_t* text, UINT callbackMessage);
    void Remove();
    bool Exists() const { return m_bAdded; }

    // The tray menu at the cursor: `showText` (kTrayCmdShow), a separator, `exitText` (kTrayCmdExit).
    static void RunMenu(HWND window, const wchar_t* showText, const wchar_t* exitText);

private:
    NOTIFYICONDATAW m_data{};
    bool m_bAdded = false;
};
