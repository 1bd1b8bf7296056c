/*
 * Turns key messages into a captured hot-key value: the low byte collects modifier bits, and bits
 * 8 to 15 hold the translated main key. The press history (the last message and the last press
 * time) lives in a KeyCaptureHistory, which SharedKeyCaptureHistory offers as one static object. A
 * separate tracker ticks and unticks modifier check boxes as modifier keys are pressed and
 * released.
 */
#include "ui/controls/KeyCapture.h"

#include "config/KeyNames.h"

KeyCaptureHistory& SharedKeyCaptureHistory() {
    static KeyCaptureHistory history;
    return history;
}

// Side-neutral codes count as the left-hand modifier; any other key gives 0.
uint8_t ModifierBitOf(UINT code) {
    switch (code) {
    case VK_SHIFT:
    case VK_LSHIFT:
        return kModLeftShift;
    case VK_CONTROL:
    case VK_LCONTROL:
        return kModLeftCtrl;
    case VK_MENU:
    case VK_LMENU:
        return kModLeftAlt;
    case VK_LWIN:
        return kModLeftWin;
    case VK_RWIN:
        return kModRightWin;
    case VK_RSHIFT:
        return kModRightShift;
    case VK_RCONTROL:
        return kModRightCtrl;
    case VK_RMENU:
        return kModRightAlt;
    default:
        return 0;
    }
}

UINT KeyCapture::AdjustCode(UINT code, LPARAM keyFlags, UINT imeKey) {
    // When the IME has taken the key, the message carries VK_PROCESSKEY, and the caller's imeKey
    // is used in its place.
    if (code == VK_PROCESSKEY) code = imeKey;
    // Bit 24 of the key flags marks an extended key, which for Ctrl and Alt is the right-hand one.
    const bool extended = (keyFlags & (1 << 24)) != 0;
    if (code == VK_CONTROL && extended) return VK_RCONTROL;
    if (code == VK_MENU && extended) return VK_RMENU;
    if (code == VK_SHIFT && (keyFlags & (1 << 20))) return VK_RSHIFT;  // right Shift's scan code 0x36
    return code;
}

bool KeyCapture::Take(UINT code, bool release, DWORD tick) {
    KeyCaptureHistory& h = *m_history;
    // A repeat of the last message (a held key) changes nothing.
    if (h.seenAny && h.lastCode == code && h.lastWasRelease == release) return false;
    // A release only updates the history and never changes the capture.
    if (release) {
        h.lastCode = code;
        h.lastWasRelease = true;
        h.seenAny = true;
        return false;
    }
    const uint8_t bit = ModifierBitOf(code);
    if (bit) {
        if (m_bModifierBoxes) return false;  // the check boxes supply the modifiers
        // Pressing a modifier that is already captured (either side) starts over.
        static const uint8_t bothSides[] = {0x22, 0x11, 0x44, 0x88};
        // The capture is cleared when it already holds a bit of the same mask as the new modifier.
        for (uint8_t sides : bothSides)
            if ((sides & bit) && (m_dwCaptured & sides)) m_dwCaptured = 0;
    }
    // A second or more after the previous press starts a new combination. Unsigned subtraction
    // keeps this right when the tick count wraps.
    if (tick - h.lastPressTick >= 1000) m_dwCaptured = 0;
    h.lastPressTick = tick;
    if (m_bSingleKey) m_dwCaptured = 0;
    if (bit)
        m_dwCaptured |= bit;
    else
        m_dwCaptured = (m_dwCaptured & ~0xFF00u) | (uint32_t(TranslateCapturedKey(static_cast<uint8_t>(code))) << 8);
    h.lastCode = code;
    h.lastWasRelease = false;
    h.seenAny = true;
    return true;
}

// Boxes this tracker ticked are remembered in m_ticked. Such a box stays ticked after its key is
// released only when another key was pressed while it was held, which m_used records. A box ticked
// beforehand is never unticked here.
uint8_t PressedModifierBoxes::Take(UINT code, bool release, uint8_t boxes) {
    const uint8_t sided = ModifierBitOf(code);
    // The boxes do not tell the sides apart: a right-hand modifier ticks the same box.
    const uint8_t bit = uint8_t((sided | (sided >> 4)) & 0x0F);
    if (bit && !release) {
        if (!(boxes & bit)) {
            boxes |= bit;
            m_ticked |= bit;
        }
        m_held |= bit;
    } else if (bit) {
        m_held &= uint8_t(~bit);
        if ((m_ticked & bit) && !(m_used & bit)) {
            boxes &= uint8_t(~bit);
            m_ticked &= uint8_t(~bit);
        }
        m_used &= uint8_t(~bit);
    } else if (!release) {
        // A main key clears the boxes kept from an earlier combination whose keys are no longer
        // held, and marks the held ones as used. Example: Ctrl down ticks its box, A down marks it
        // used, and Ctrl up leaves it ticked; Ctrl down and up alone unticks it.
        boxes &= uint8_t(~(m_ticked & ~m_held));
        m_ticked &= m_held;
        m_used |= m_held;
    }
    return boxes;
}
