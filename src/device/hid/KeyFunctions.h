#pragma once
// Look-ups shared by the families' key-code translations.

#include <cstdint>

struct KeyInfo;
struct StMacro;

// The HID consumer usage of a multimedia function code (categories 3 and 4); 0 for an unknown code.
uint16_t MultimediaUsage(uint32_t code);

// A family's code for a macro's repeat type: codes[0] to codes[2] for types 0 to 2, codes[3] for others.
uint32_t RepeatTypeCode(const StMacro& macro, const uint32_t (&codes)[4]);

// The HID modifier bit of a modifier virtual key (16/160 Shift, 17/162 Ctrl, 18/164 Alt and 91 count
// as the left keys); 0 for other keys.
uint8_t ModifierBitOfVk(uint8_t vk);
