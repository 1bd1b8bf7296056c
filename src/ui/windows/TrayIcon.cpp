/*
 * Adds, changes and removes one notification-area icon (id 1) through Shell_NotifyIconW, and shows
 * the icon's popup menu. Add fills a single NOTIFYICONDATAW kept in m_data and makes the NIM_ADD
 * call on a thread of its own. Exists, ShowBalloon and Remove all join that thread first, so
 * m_bAdded is read only after the call has set it. Balloons go out as a copy of the record, so
 * m_data keeps the tip text it was added with.
 */
#include "ui/windows/TrayIcon.h"

#include "app/FixedText.h"
#include "app/UiFont.h"

namespace {
constexpr UINT kIconId = 1;
constexpr UINT kBalloonTimeoutMs = 5000;

// Older shells take the record without the balloon icon; newer ones the whole record.
DWORD RecordSize() {
    return OsVersionCode() < 5 ? static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE)
                               : static_cast<DWORD>(sizeof(NOTIFYICONDATAW));
}
} // namespace

void CTrayIcon::Add(HWND window, HICON icon, const wchar_t* text, UINT callbackMessage) {
    // Joins any earlier add thread before m_adding is assigned again; assigning to a joinable
    // std::thread would end the program with std::terminate.
    Remove();
    m_data = NOTIFYICONDATAW{};
    m_data.cbSize = RecordSize();
    m_data.hWnd = window;
    m_data.uID = kIconId;
    m_data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP | NIF_INFO;
    m_data.uCallbackMessage = callbackMessage;
    m_data.hIcon = icon;
    CopyText(m_data.szTip, text);
    CopyText(m_data.szInfo, text);
    m_data.uTimeout = kBalloonTimeoutMs;
    m_data.dwInfoFlags = NIIF_INFO;
    m_strLastBalloon.clear();
    // The thread reads m_data and writes m_bAdded, so neither is touched again until WaitForAdd
    // has joined it.
    m_adding = std::thread([this] { m_bAdded = Shell_NotifyIconW(NIM_ADD, &m_data) != FALSE; });
}

void CTrayIcon::WaitForAdd() {
    if (m_adding.joinable()) m_adding.join();
}

bool CTrayIcon::Exists() {
    WaitForAdd();
    return m_bAdded;
}

void CTrayIcon::ShowBalloon(const wchar_t* text) {
    if (!Exists()) return;
    m_strLastBalloon = text ? text : L"";
    NOTIFYICONDATAW balloon = m_data;
    // Only the balloon fields are sent, and the stored tip becomes the balloon's title.
    balloon.uFlags = NIF_INFO;
    CopyText(balloon.szInfo, m_strLastBalloon.c_str());
    CopyText(balloon.szInfoTitle, m_data.szTip);
    Shell_NotifyIconW(NIM_MODIFY, &balloon);
}

void CTrayIcon::Remove() {
    WaitForAdd();
    // A failed or never-made add leaves nothing to delete.
    if (!m_bAdded) return;
    Shell_NotifyIconW(NIM_DELETE, &m_data);
    m_bAdded = false;
}

void CTrayIcon::RunMenu(HWND window, const wchar_t* showText, const wchar_t* exitText) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenuW(menu, MF_STRING, kTrayCmdShow, showText ? showText : L"");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kTrayCmdExit, exitText ? exitText : L"");
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu closes when the user clicks elsewhere only while its window is in the foreground.
    SetForegroundWindow(GetLastActivePopup(window));
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    // Posting a message after the menu returns lets the next tray menu open and close normally.
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
}
