#pragma once
// The capture rules of the key-entry box: which key presses and releases build the captured combination
// (modifier bits 0-7, key 1 in bits 8-15, key 2 in bits 16-23). Pure logic; the box feeds it key messages
// with the tick count and shows ComboTextLR of the result.

#include <windows.h>

#include <cstdint>

// What all key-entry boxes of the process share: the last key message seen and the time of the last press.
struct KeyCaptureHistory {
    UINT lastCode = 0;
    bool lastWasRelease = false;
    bool seenAny = false;
    DWORD lastPressTick = 0;
};
KeyCaptureHistory& SharedKeyCaptureHistory();

class KeyCapture {
public:
    KeyCapture(bool singleKey, bool modifierBoxes, KeyCaptureHistory& history = SharedKeyCaptureHistory())
        : m_bSingleKey(singleKey), m_bModifierBoxes(modifierBoxes), m_history(&history) {}

    // The code a key message stands for: the input method's key for VK_PROCESSKEY (imeKey), right Ctrl and
    // right Alt by the extended-key flag (bit 24 of lParam), right Shift by bit 20 of lParam.
    static UINT AdjustCode(UINT code, LPARAM keyFlags, UINT imeKey);

    // Takes one adjusted key message. Returns true when the captured value may have changed.
    bool Take(UINT code, bool release, DWORD tick);

    uint32_t Value() const { return m_dwCaptured; }
    uint8_t Modifiers() const { return static_cast<uint8_t>(m_dwCaptured & 0xFF); }
    uint8_t Key1() const { return static_cast<uint8_t>((m_dwCaptured >> 8) & 0xFF); }
    uint8_t Key2() const { return static_cast<uint8_t>((m_dwCaptured >> 16) & 0xFF); }

private:
    bool m_bSingleKey;
    bool m_bModifierBoxes;
    KeyCaptureHistory* m_history;
    uint32_t m_dwCaptured = 0;
};

// The modifier bit of a modifier key code (16-18, 91, 92, 160-165), 0 for any other key.
uint8_t ModifierBitOf(UINT code);

// The modifier boxes of a key entry (Shift, Ctrl, Alt, Win; bits 0x02, 0x01, 0x04, 0x08 as the boxes add
// them): modifiers held while a key is pressed tick their boxes, so Ctrl+Shift+A ticks Ctrl and Shift. A
// modifier pressed and let go alone, or one no longer held when the next key comes, loses the tick it gave.
// A box the user clicked is the user's: key presses leave it as it is.
class PressedModifierBoxes {
public:
    // Takes one adjusted key message with the boxes ticked now (their bits); returns the boxes ticked after it.
    uint8_t Take(UINT code, bool release, uint8_t boxes);
    // The user clicked the box of `bit`.
    void Clicked(uint8_t bit) { m_ticked &= uint8_t(~bit); }

private:
    uint8_t m_held = 0;   // modifiers down now
    uint8_t m_ticked = 0; // boxes ticked by pressed modifiers
    uint8_t m_used = 0;   // held modifiers a key was pressed with
};
