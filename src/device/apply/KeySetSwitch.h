#pragma once
// The key-set switch step of the keyboard monitor: a consumer report whose second value byte is 0x30
// and whose first names one of the three configured switch keys selects the mouse key set 0, 1 or 2 of
// device mode 1 (the second of the three mode blocks).

#include <cstdint>

struct ProfileRecord;

inline constexpr uint8_t kKeySwitchMark = 0x30;
inline constexpr int kKeySwitchMode = 1; // the device mode whose key set the switch keys change

// The key set the monitor value v (report byte 1 + 256 x report byte 2) switches to, or -1 when nothing
// is to happen: no profile, byte 2 is not 0x30, byte 1 is not one of the switch keys (a switch key slot
// of 0 matches nothing), or mode 1 is current and already uses that key set.
int KeySetFromMonitorValue(uint16_t value, const uint8_t switchKeys[3], const ProfileRecord* profile);
