#pragma once
// The pad's general data (26 bytes): the device password in bytes 0 and 1 (kept as the pad sent it),
// then the current lighting effect: effect code, speed and level, the effect flag and up to seven
// colours.

#include <cstdint>

struct ProfileRecord;

inline constexpr int kPadGeneralDataBytes = 26;

// Fills bytes 2 to 25 from the record's current pad effect. False (nothing changed) when the current
// effect names no entry.
bool FillPadGeneral(uint8_t general[kPadGeneralDataBytes], const ProfileRecord& rec);
