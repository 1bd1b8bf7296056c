#pragma once
// Recording and naming keys: the one translation of a pressed key into its stored code, and the texts
// that show keys, key combinations and whole key assignments to the user. All depend on the OPT option
// KbType (the keyboard's national layout), the UI text table and, for macro labels, the macro lists.

#include <cstdint>
#include <string>

struct KeyInfo;

// Modifier bits of a key combination (as in KeyInfo).
enum KeyModifierBits : uint8_t {
    kModLeftCtrl = 0x01,
    kModLeftShift = 0x02,
    kModLeftAlt = 0x04,
    kModLeftWin = 0x08,
    kModRightCtrl = 0x10,
    kModRightShift = 0x20,
    kModRightAlt = 0x40,
    kModRightWin = 0x80,
};

// The stored code of a key the user pressed: the code the key has on the base layout.
uint8_t TranslateCapturedKey(uint8_t pressedCode);

// The name of the key with a stored code, as the user's keyboard labels it. Empty for 255 and for codes
// without a name or character.
std::wstring KeyName(uint8_t storedCode);

// "Ctrl + Alt + A": modifiers without sides, then the names of key 1 and key 2 (0 means none).
std::wstring ComboText(uint8_t modifiers, uint8_t key1, uint8_t key2);
// "L-Ctrl + R-Ctrl + A": one word per modifier bit.
std::wstring ComboTextLR(uint8_t modifiers, uint8_t key1, uint8_t key2);

