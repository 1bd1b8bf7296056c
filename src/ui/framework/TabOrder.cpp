/*
 * Builds the tab order by walking child windows depth first in z-order, and steps round it. It
 * also keeps which window shows focus cues, one value for the window thread.
 */
#include "ui/framework/TabOrder.h"

#include <algorithm>
#include <cwchar>

namespace {

bool TakesFocus(HWND window) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    if (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) return true;
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    // The class name is cut to 31 characters; without WS_TABSTOP only these three system classes
    // count.
    return _wcsicmp(name, L"Button") == 0 || _wcsicmp(name, L"Edit") == 0 || _wcsicmp(name, L"SysTreeView32") == 0;
}

void Collect(HWND parent, std::vector<HWND>& stops) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Hidden windows and everything under them are skipped. A window that takes focus becomes
        // a stop, and its own children are not searched.
        if (!IsWindowVisible(child)) continue;
        if (TakesFocus(child))
            stops.push_back(child);
        else
            Collect(child, stops); // a page or panel: its own controls
    }
}

} // namespace

std::vector<HWND> TabStops(HWND root) {
    std::vector<HWND> stops;
    if (root) Collect(root, stops);
    return stops;
}

HWND NextTabStop(HWND root, HWND current, bool backwards) {
    const std::vector<HWND> stops = TabStops(root);
    if (stops.empty()) return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), current);
    if (at == stops.end()) return backwards ? stops.back() : stops.front();
    const size_t index = static_cast<size_t>(at - stops.begin());
    const size_t count = stops.size();
    // With 3 stops, going backwards from index 0 gives (0+3-1)%3 = 2, the last; going forwards
    // from 2 gives (2+1)%3 = 0.
    return stops[backwards ? (index + count - 1) % count : (index + 1) % count];
}

namespace {
HWND g_cuesWindow = nullptr; // window thread only: the window whose controls show the focus
} // namespace

bool FocusCuesShown() {
    // A window destroyed after cues were switched on reads as off without the value being cleared.
    return g_cuesWindow && IsWindow(g_cuesWindow);
}

void ShowFocusCues(bool shown, HWND root) {
    HWND now = shown ? root : nullptr;
    if (now == g_cuesWindow) return;
    g_cuesWindow = now;
    // Only the focused window is invalidated, without erasing, so it repaints with or without its
    // focus frame.
    if (HWND focused = GetFocus()) InvalidateRect(focused, nullptr, FALSE);
}
