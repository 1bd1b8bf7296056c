#pragma once
// Windows virtual-key codes to USB HID keyboard usages (Keyboard/Keypad page).

#include <cstdint>

inline constexpr int kVkToHidPairs = 108;

struct VkHidPair {
    uint8_t vk;
    uint8_t usage;
};
extern const VkHidPair VkToHidTable[kVkToHidPairs];

// The HID usage of a virtual key; 0 for a key not in the table.
uint8_t VkToHid(uint8_t vk);
