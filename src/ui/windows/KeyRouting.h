#pragma once
// Where a key message of the main window goes before normal processing: to the macro editor's key
// recorder while it records, to the keyboard colour page while it previews a key-reactive effect, or
// nowhere for the keys that would otherwise close or help the window (Enter, Esc, Space, F1).

#include <windows.h>

enum class KeyRoute {
    Pass,        // normal processing
    Swallow,     // not processed further
    Recorder,    // the macro editor's key recorder gets vk and releaseFlag
    KeyReaction, // the keyboard colour page's key reaction gets vk
};

struct RoutedKey {
    KeyRoute route = KeyRoute::Pass;
    UINT vk = 0;
    BYTE releaseFlag = 0; // 0x80 for a release
};

inline constexpr UINT kVkKeypadEnter = 253;

// The right-hand keys told apart: Control and Alt with the extended-key bit (bit 24 of the key data)
// become VK_RCONTROL and VK_RMENU, Shift with the right Shift's scan code (bit 20) VK_RSHIFT; with
// `keypadEnter`, Enter with the extended-key bit becomes kVkKeypadEnter.
UINT RightHandKey(UINT vk, LPARAM keyData, bool keypadEnter);

// The route of one message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP; anything else passes).
RoutedKey RouteMainWindowKey(UINT message, WPARAM vk, LPARAM keyData, bool recording, bool keyReactivePreview);
