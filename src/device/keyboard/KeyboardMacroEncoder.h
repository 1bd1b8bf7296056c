#pragma once
// The first keyboard family's macro encoding (HdMacro), at most 128 bytes: the repeat count (high byte
// first; 0 is sent as 1), then 2 bytes per event, or 6 for a delay above 127 ms:
//   byte 0: bit 7 set for a release, bits 0-6 the delay (at least 3; for a longer delay its remainder
//           modulo 100, at least 3);
//   byte 1: the key (modifier keys as their usages 0xE0-0xE3, mouse buttons 240-242 as they are);
//   longer delays add 0x00, 0x03 and the delay in hundreds of ms, high byte first.

#include <cstdint>

struct StMacro;

inline constexpr int kKeyboardHdMacroBytes = 128;

// Encodes `macro` into `out` (room for `capacity` bytes, at most 128 used). An event that does not fit
// ends the list; a key without a usage is skipped with the log "StMacro_To_HdMacro: get wrong hid".
// Returns the bytes used by the events plus 2.
int EncodeKeyboardMacro(const StMacro& macro, uint8_t* out, int capacity);
