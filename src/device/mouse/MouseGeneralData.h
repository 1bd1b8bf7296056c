#pragma once
// The parts of a mouse mode's general data that the profile owns, besides the lighting: the report rate
// with the separate-X/Y flag (byte 2), the DPI levels (bytes 3 to 44) and the sensor height (byte 121).
// Bytes the profile does not own keep the device's values.

#include <cstdint>

struct MouseMode;

inline constexpr int kGeneralRateByte = 2;
inline constexpr int kGeneralLevelByte = 3;
inline constexpr int kGeneralLevelOffByte = 4;
inline constexpr int kGeneralDpiCodes = 5;
inline constexpr int kGeneralDpiColours = 21;
inline constexpr int kGeneralSensorHeight = 121;
inline constexpr int kGeneralLevels = 8; // the device keeps levels 0 to 7

// Rate code of a profile report rate: 1 for 0x125, 2 for 0x250, 4 for 0x1000, 3 for anything else.
uint8_t ReportRateCode(uint32_t rate);

// The position (counted from 1) of level `current` among the enabled levels 0 to 7; when that level is
// off (or beyond level 7), the number of all enabled levels. A negative level counts as level 0.
int CurrentLevelPosition(const MouseMode& block, int current);

// Fills bytes 0 to 44: the constant 0x64, the rate code and separate-X/Y bit, the number of enabled
// levels with the current level's position, the off mask, the DPI codes of `sensorId` (X, or X and Y
// pairs with separate X/Y) and, when `withColours`, the level colours as red, green, blue. Without them
// (a mouse that does not show level colours) bytes 21 to 44 keep the device's values.
void FillGeneralLevels(uint8_t* general, const MouseMode& block, int currentLevel, uint32_t sensorId, bool withColours);

// Byte 121: the sensor height of the mode.
void FillSensorHeight(uint8_t* general, const MouseMode& block);
