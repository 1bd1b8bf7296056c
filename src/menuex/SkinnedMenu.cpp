/*
 * Runs the single skinned pop-up menu. Open copies the caller's entries, loads the look and pushes
 * a top-level window. Each level is a pop-up window that lists the children of one entry of the
 * level above. WindowProc, shared by all levels, maps each message back to its level through
 * LevelOf. Hover and clicks open sub-menus or choose an entry, and keys act on the deepest level.
 * When the top level loses the activation, everything closes.
 */
#include "menuex/SkinnedMenu.h"

#include <algorithm>

namespace {

const wchar_t kMenuClass[] = L"TesselSkinnedMenu";
const int kDefaultRowHeight = 24;
// With at most 255 entries the indexes run 0-254, so no entry index equals 255, the parent value
// that marks a top-level entry.
const int kMaxEntries = 255;

// Finds the module holding this code from one of its own addresses, and the window class is
// registered to that module. The reference count is left unchanged, so nothing needs freeing.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

RECT WorkAreaAt(POINT point) {
    MONITORINFO info{sizeof(info)};
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

SkinnedMenu& SkinnedMenu::Instance() {
    static SkinnedMenu menu;
    return menu;
}

bool SkinnedMenu::Open(const MenuOpenRequest& request) {
    // Close comes first, so a new request replaces any open menu. A request without entries or
    // without a live owner opens nothing.
    Close();
    if (!request.entries || request.count <= 0 || !request.owner || !IsWindow(request.owner)) return false;
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = &SkinnedMenu::WindowProc;
        wc.hInstance = ThisModule();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kMenuClass;
        registered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    m_hOwner = request.owner;
    m_nTag = request.tag;
    m_nWidth = std::max(request.width, 20);
    m_entries.assign(request.entries, request.entries + std::min(request.count, kMaxEntries));
    for (MenuEntry& entry : m_entries) entry.text[39] = 0;  // never trust a caller's terminator
    m_look.Load(request.paths, request.textNormal, request.textHover, request.textPressed, request.frame,
                request.rowHeight > 0 ? request.rowHeight : kDefaultRowHeight);
    // The asked width is the least: a menu is as wide as its longest entry (texts of another language
    // may be longer than the ones the width was chosen for).
    for (const MenuEntry& entry : m_entries) m_nWidth = std::max(m_nWidth, m_look.WidthToShow(entry.text));
    // Top-level rows are the entries whose parent is 255. If there are none, or the window cannot
    // be made, the menu is closed again so no half-open state stays.
    std::vector<int> top = ChildrenOf(255);
    if (top.empty() || !PushLevel(std::move(top), request.position, true)) {
        Close();
        return false;
    }
    return true;
}

void SkinnedMenu::Close() {
    if (m_bClosing) return;
    // This flag stops re-entry. Activating the owner makes the top level lose the activation, and
    // its WM_ACTIVATE would otherwise call Close again.
    m_bClosing = true;
    // Give the activation back to the owner's window before the menu windows go.
    HWND ownerTop = m_hOwner && IsWindow(m_hOwner) ? GetAncestor(m_hOwner, GA_ROOT) : nullptr;
    bool hadActivation = !m_levels.empty() && GetActiveWindow() == m_levels.front().window;
    if (hadActivation && ownerTop) SetActiveWindow(ownerTop);
    for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level)
        if (level->window) DestroyWindow(level->window);
    m_levels.clear();
    m_entries.clear();
    m_look.Release();
    m_hOwner = nullptr;
    m_bClosing = false;
}

bool SkinnedMenu::OpensSubMenu(int entry) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [entry](const MenuEntry& e) { return e.parent == entry; });
}

std::vector<int> SkinnedMenu::ChildrenOf(int parent) const {
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (m_entries[static_cast<size_t>(i)].parent == parent && i != parent) rows.push_back(i);
    return rows;
}

bool SkinnedMenu::PushLevel(std::vector<int> rows, POINT at, bool activate) {
    // Two extra pixels hold the one-pixel frame above and below the rows: 5 rows of 24 make a
    // window 122 high.
    const int height = static_cast<int>(rows.size()) * m_look.RowHeight() + 2;
    RECT work = WorkAreaAt(at);
    // The window is kept inside the work area: in a 1920-wide area a 200-wide menu at x 1850 moves
    // to 1720. std::max keeps the upper bound at or above the lower one when the menu is wider
    // than the area, as std::clamp needs.
    int x = std::clamp<int>(at.x, work.left, std::max<int>(work.left, work.right - m_nWidth));
    int y = std::clamp<int>(at.y, work.top, std::max<int>(work.top, work.bottom - height));
    HWND ownerTop = GetAncestor(m_hOwner, GA_ROOT);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, L"", WS_POPUP, x, y, m_nWidth, height,
                                  ownerTop, nullptr, ThisModule(), nullptr);
    if (!window) return false;
    Level level;
    level.window = window;
    level.rows = std::move(rows);
    m_levels.push_back(std::move(level));
    // Only the top level takes the activation and sub-menus show without it, so the keyboard and
    // the closing WM_ACTIVATE stay with one window.
    ShowWindow(window, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) SetActiveWindow(window);
    UpdateWindow(window);
    return true;
}

void SkinnedMenu::PopLevelsAbove(int level) {
    // Keeps levels 0 to `level`. Each window leaves m_levels before it is destroyed, so messages
    // it gets while going find no level.
    while (static_cast<int>(m_levels.size()) > level + 1) {
        HWND window = m_levels.back().window;
        m_levels.pop_back();
        if (window) DestroyWindow(window);
    }
}

int SkinnedMenu::LevelOf(HWND window) const {
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].window == window) return static_cast<int>(i);
    return -1;
}

int SkinnedMenu::RowAt(int level, int y) const {
    // Row r spans y from 1 + r*h to (r+1)*h, below the frame's top pixel. With h 24, y 25 is row
    // 1, and y 0 (the frame) gives -1.
    int row = (y - 1) / m_look.RowHeight();
    const Level& l = m_levels[static_cast<size_t>(level)];
    return (y >= 1 && row >= 0 && row < static_cast<int>(l.rows.size())) ? row : -1;
}

void SkinnedMenu::SetHover(int level, int row) {
    Level& l = m_levels[static_cast<size_t>(level)];
    if (l.hover == row) return;
    l.hover = row;
    InvalidateRect(l.window, nullptr, FALSE);
}

void SkinnedMenu::OpenSubMenu(int level, int row) {
    // Any deeper sub-menu closes first, even when this row opens none, so only the current row's
    // sub-menu stays open.
    PopLevelsAbove(level);
    int entry = m_levels[static_cast<size_t>(level)].rows[static_cast<size_t>(row)];
    if (!OpensSubMenu(entry)) return;
    RECT parent{};
    GetWindowRect(m_levels[static_cast<size_t>(level)].window, &parent);
    // The sub-menu overlaps the parent's right frame by 2 pixels, and its first row lines up with
    // `row`. If it would pass the right edge it goes on the left instead: a parent at 1650-1850 in
    // a 1920 area, with width 200, puts it at 1452.
    POINT at{parent.right - 2, parent.top + row * m_look.RowHeight()};
    RECT work = WorkAreaAt(at);
    if (at.x + m_nWidth > work.right) at.x = parent.left - m_nWidth + 2;  // no room on the right
    PushLevel(ChildrenOf(entry), at, false);
}

void SkinnedMenu::Choose(int entry) {
    // Owner, id and tag are copied first, because Close empties the entries and clears the owner.
    HWND owner = m_hOwner;
    WPARAM id = m_entries[static_cast<size_t>(entry)].id;
    LPARAM tag = static_cast<LPARAM>(m_nTag);
    Close();
    if (owner && IsWindow(owner)) PostMessageW(owner, kMsgMenuChoice, id, tag);
}

bool SkinnedMenu::OnKey(UINT vk) {
    if (m_levels.empty()) return false;
    int level = static_cast<int>(m_levels.size()) - 1;
    Level& l = m_levels[static_cast<size_t>(level)];
    const int rows = static_cast<int>(l.rows.size());
    switch (vk) {
    case VK_DOWN:
        // Down and Up wrap. With 4 rows, Down goes from 3 to 0 and from no highlight to 0. Up goes
        // from 0, or from no highlight, to 3.
        SetHover(level, l.hover < 0 ? 0 : (l.hover + 1) % rows);
        return true;
    case VK_UP:
        SetHover(level, l.hover <= 0 ? rows - 1 : l.hover - 1);
        return true;
    case VK_RIGHT:
    case VK_RETURN:
        if (l.hover < 0) return true;
        if (OpensSubMenu(l.rows[static_cast<size_t>(l.hover)])) {
            OpenSubMenu(level, l.hover);
            if (static_cast<int>(m_levels.size()) > level + 1) SetHover(level + 1, 0);
        } else if (vk == VK_RETURN) {
            Choose(l.rows[static_cast<size_t>(l.hover)]);
        }
        return true;
    case VK_LEFT:
        if (level > 0) PopLevelsAbove(level - 1);
        return true;
    case VK_ESCAPE:
        if (level > 0)
            PopLevelsAbove(level - 1);
        else
            Close();
        return true;
    default:
        return false;
    }
}

void SkinnedMenu::Paint(int level) {
    const Level& l = m_levels[static_cast<size_t>(level)];
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(l.window, &ps);
    RECT client{};
    GetClientRect(l.window, &client);
    // Rows and frame are drawn into a memory bitmap and copied out once, and WM_ERASEBKGND is
    // skipped, so the window does not flicker.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP buffer = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, buffer);
    for (int row = 0; row < static_cast<int>(l.rows.size()); ++row) {
        int entry = l.rows[static_cast<size_t>(row)];
        RECT box{1, 1 + row * m_look.RowHeight(), client.right - 1, 1 + (row + 1) * m_look.RowHeight()};
        MenuRowState state = row == l.pressed ? kRowPressed : (row == l.hover ? kRowHover : kRowNormal);
        m_look.DrawRow(dc, box, m_entries[static_cast<size_t>(entry)].text, OpensSubMenu(entry), state);
    }
    m_look.DrawFrame(dc, client);
    BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(buffer);
    DeleteDC(dc);
    EndPaint(l.window, &ps);
}

LRESULT CALLBACK SkinnedMenu::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    SkinnedMenu& menu = Instance();
    // Messages for a window that is not, or no longer, in m_levels go to the default procedure.
    int level = menu.LevelOf(window);
    if (level < 0) return DefWindowProcW(window, msg, wParam, lParam);
    const int y = static_cast<short>(HIWORD(lParam));
    switch (msg) {
    case WM_PAINT:
        menu.Paint(level);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;  // clicks in a menu never move the activation
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        int row = menu.RowAt(level, y);
        if (row != menu.m_levels[static_cast<size_t>(level)].hover) {
            menu.SetHover(level, row);
            // Moving onto a row opens its sub-menu at once, or closes a deeper sub-menu it does
            // not own.
            if (row >= 0) menu.OpenSubMenu(level, row);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        // Keep the highlight of an entry whose sub-menu is open.
        if (static_cast<int>(menu.m_levels.size()) == level + 1) menu.SetHover(level, -1);
        return 0;
    case WM_LBUTTONDOWN: {
        Level& l = menu.m_levels[static_cast<size_t>(level)];
        l.pressed = menu.RowAt(level, y);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONUP: {
        int row = menu.RowAt(level, y);
        Level& l = menu.m_levels[static_cast<size_t>(level)];
        // A click counts only when the button goes up on the same row it went down on.
        bool sameRow = row >= 0 && row == l.pressed;
        l.pressed = -1;
        InvalidateRect(window, nullptr, FALSE);
        if (!sameRow) return 0;
        int entry = l.rows[static_cast<size_t>(row)];
        if (menu.OpensSubMenu(entry))
            menu.OpenSubMenu(level, row);
        else
            menu.Choose(entry);  // closes the menu: nothing of it may be touched after this
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        menu.OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_ACTIVATE:
        // The activation went elsewhere (a click outside, another window): the menu closes.
        if (LOWORD(wParam) == WA_INACTIVE && level == 0 && menu.LevelOf(reinterpret_cast<HWND>(lParam)) < 0)
            menu.Close();
        return 0;
    default:
        return DefWindowProcW(window, msg, wParam, lParam);
    }
}
