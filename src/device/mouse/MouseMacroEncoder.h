#pragma once
// The mouse's own macro encoding (HdMacro) of ordinary macros and of bullet macros. Both are a 16-bit
// entry count (high byte first) followed by 3-byte entries:
//   byte 0: entry type << 4 | delay bits 8-11, bit 7 set for a release;
//   byte 1: delay bits 0-7;
//   byte 2: the value (key usage, button or modifier bits, a wheel step or a movement).

#include <cstdint>

struct StMacro;

// What the mouse takes from one macro buffer: the 2-byte header and 168 entries.
inline constexpr int kMouseHdMacroBytes = 506;
// Each macro buffer is prepared in 512 bytes and sent as 510.
inline constexpr int kMouseMacroBufferBytes = 512;

// Entry types.
enum MouseEntryType : uint8_t {
    kEntryButton = 1,
    kEntryMoveX = 2,
    kEntryMoveY = 3,
    kEntryWheel = 4,
    kEntryKey = 5,
    kEntryModifier = 6,
};

// The entry type and value of a key, modifier or mouse-button event code; false (with the log
// "StMacro_To_HdMacro: get wrong hid") for a code that has no keyboard usage.
bool MouseKeyEntry(uint8_t code, uint8_t* type, uint8_t* value);

// Encodes an ordinary macro: one entry per event until the end of the list, at most 168 (the 169th
// and later events are not sent). A delay byte of 0 is sent as 1. Writes at most `capacity` bytes
// and returns the length used.
int EncodeMouseMacro(const StMacro& macro, uint8_t* out, int capacity);

// Encodes a bullet macro: movements become X and Y entries, wheel steps a wheel entry, a timed key
// a press with its hold time and a release. Returns the length used (at most 506 bytes).
int EncodeMouseBullet(const StMacro& bullet, uint8_t* out, int capacity);
