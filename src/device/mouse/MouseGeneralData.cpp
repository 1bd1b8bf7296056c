/*
 * Encodes one mode's settings into a general-data block. FillGeneralLevels writes the mark byte,
 * the report-rate code with the separate-XY bit, the enabled count and the position of the current
 * DPI level, the off mask, each level's DPI hardware codes and, on request, the level colours;
 * FillSensorHeight writes the sensor-height byte. ReportRateCode and CurrentLevelPosition supply
 * the derived values. Bytes the functions do not touch keep whatever the caller's block holds, so
 * a block read from the device can be patched in place.
 */
#include "device/mouse/MouseGeneralData.h"

#include <cstring>

#include "config/SensorTable.h"
#include "records/ProfileRecord.h"

namespace {
constexpr uint8_t kGeneralMark = 0x64;
constexpr uint8_t kSeparateXYBit = 0x80;
constexpr uint8_t kRateCodeBits = 0x0F;

bool LevelOn(const MouseMode& block, int level) {
    return block.dpi[level].off == 0;
}
} // namespace

// Any rate other than these three, including 0, maps to code 3.
uint8_t ReportRateCode(uint32_t rate) {
    switch (rate) {
    case 0x125:
        return 1;
    case 0x250:
        return 2;
    case 0x1000:
        return 4;
    default:
        return 3;
    }
}

// Gives the 1-based place of level current among the enabled levels. With levels 0, 1 and 3 on and
// current 1, the result is 2; if current is the off level 2, the count of enabled levels, 3, is
// returned instead; a negative current counts as 0.
int CurrentLevelPosition(const MouseMode& block, int current) {
    if (current < 0) current = 0;
    int enabled = 0, position = 0;
    for (int level = 0; level < kGeneralLevels; ++level) {
        if (!LevelOn(block, level)) continue;
        ++enabled;
        if (level <= current) position = enabled;
    }
    bool currentOn = current < kGeneralLevels && LevelOn(block, current);
    return currentOn ? position : enabled;
}

void FillGeneralLevels(uint8_t* general, const MouseMode& block, int currentLevel, uint32_t sensorId,
                       bool withColours) {
    general[0] = kGeneralMark;
    bool separate = block.separateXY != 0;
    // Only the low nibble and bit 7 are replaced, and the other bits keep their value: rate 0x1000
    // with separate XY gives low nibble 4 and bit 7 set.
    uint8_t& rate = general[kGeneralRateByte];
    rate = static_cast<uint8_t>((rate & ~(kRateCodeBits | kSeparateXYBit)) | ReportRateCode(block.reportRate) |
                                (separate ? kSeparateXYBit : 0));

    uint8_t offMask = 0;
    int enabled = 0;
    for (int level = 0; level < kGeneralLevels; ++level) {
        if (LevelOn(block, level))
            ++enabled;
        else
            offMask |= static_cast<uint8_t>(1u << level);
    }
    int position = CurrentLevelPosition(block, currentLevel);
    // Position goes in the high nibble and the count in the low nibble: position 2 of 3 enabled
    // levels gives 0x23.
    general[kGeneralLevelByte] = static_cast<uint8_t>(((position & 0x0F) << 4) | (enabled & 0x0F));
    general[kGeneralLevelOffByte] = offMask;

    uint8_t* codes = general + kGeneralDpiCodes;
    // Both layouts are cleared, so a switch from separate XY to shared leaves no stale Y codes;
    // shared XY uses only the first half.
    memset(codes, 0, 2 * kGeneralLevels);
    for (int level = 0; level < kGeneralLevels; ++level) {
        const DpiLevel& dpi = block.dpi[level];
        if (separate) {
            codes[2 * level] = DpiToHwCode(sensorId, static_cast<int>(dpi.x));
            codes[2 * level + 1] = DpiToHwCode(sensorId, static_cast<int>(dpi.y));
        } else {
            codes[level] = DpiToHwCode(sensorId, static_cast<int>(dpi.x));
        }
    }
    if (!withColours) return;
    uint8_t* colours = general + kGeneralDpiColours;
    for (int level = 0; level < kGeneralLevels; ++level) {
        uint32_t colour = block.dpi[level].colour; // red in the lowest byte
        // Written red, green, blue, starting from the lowest byte.
        colours[3 * level] = static_cast<uint8_t>(colour & 0xFF);
        colours[3 * level + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        colours[3 * level + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    }
}

void FillSensorHeight(uint8_t* general, const MouseMode& block) {
    general[kGeneralSensorHeight] = block.sensorHeight;
}
