/*
 * Gives a key message of the main window one route. Recording comes first, then the key-reactive
 * preview, then swallowing the keys that would close or help the window. RightHandKey turns the
 * neutral Control, Alt, Shift and Enter codes into right-hand ones from the key data.
 */
#include "ui/windows/KeyRouting.h"

namespace {
constexpr LPARAM kExtendedKeyBit = LPARAM(1) << 24;
constexpr LPARAM kRightShiftScanBit = LPARAM(1) << 20;
} // namespace

UINT RightHandKey(UINT vk, LPARAM keyData, bool keypadEnter) {
    const bool extended = (keyData & kExtendedKeyBit) != 0;
    switch (vk) {
    case VK_CONTROL:
        return extended ? VK_RCONTROL : vk;
    case VK_MENU:
        return extended ? VK_RMENU : vk;
    case VK_SHIFT:
        return (keyData & kRightShiftScanBit) ? VK_RSHIFT : vk;
    case VK_RETURN:
        // Only the preview tells the keypad Enter apart; the recorder passes false and keeps
        // VK_RETURN.
        return keypadEnter && extended ? kVkKeypadEnter : vk;
    default:
        return vk;
    }
}

RoutedKey RouteMainWindowKey(UINT message, WPARAM vk, LPARAM keyData, bool recording, bool keyReactivePreview) {
    RoutedKey routed;
    const bool release = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (!release && message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return routed;
    const UINT key = static_cast<UINT>(vk);
    if (recording) {
        routed.route = KeyRoute::Recorder;
        routed.vk = RightHandKey(key, keyData, false);
        // The recorder gets releases as well as presses, and the flag says which one it is.
        routed.releaseFlag = release ? 0x80 : 0;
        return routed;
    }
    if (keyReactivePreview) {
        // Only presses reach the key reaction; a release during the preview is swallowed, so
        // normal processing never sees it either.
        routed.route = release ? KeyRoute::Swallow : KeyRoute::KeyReaction;
        routed.vk = RightHandKey(key, keyData, true);
        return routed;
    }
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE || key == VK_F1) routed.route = KeyRoute::Swallow;
    return routed;
}
