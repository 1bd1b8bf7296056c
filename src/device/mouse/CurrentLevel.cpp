#include "device/mouse/CurrentLevel.h"

#include <algorithm>

#include "config/GlobalVars.h"

namespace {
// General-data bytes of the current levels.
constexpr int kDpiLevelByte = 3;
constexpr int kDpiMaskByte = 4;
constexpr int kLodLevelByte = 122;
constexpr int kLodMaskByte = 123;

// The n-th (from 1) level of 0 .. levelCount-1 whose mask bit is clear, or -1. The mask covers levels 0
// to 7; any level above is on.
int NthEnabledLevel(int n, uint8_t disabledMask, int levelCount) {
    int enabledSeen = 0;
    for (int level = 0; level < levelCount; ++level) {
        bool off = level < 8 && (disabledMask >> level) & 1;
        if (off) continue;
        if (++enabledSeen == n) return level;
    }
    return -1;
}
} // namespace

int DpiLevelFromGeneral(uint8_t levelByte, uint8_t disabledMask, int levelCount, int oldLevel) {
    int n = levelByte >> 4;
    int level = NthEnabledLevel(n, disabledMask, levelCount);
    if (level >= 0) return level;
    return n < levelCount ? n : oldLevel;
}

int LodLevelFromGeneral(uint8_t levelByte, uint8_t disabledMask, int oldLevel) {
    int level = NthEnabledLevel(levelByte >> 4, disabledMask, kLodLevels);
    return level >= 0 ? level : oldLevel;
}

void TakeCurrentLevels(int modeIndex, const uint8_t* general, int levelCount, MouseFindings* out) {
    levelCount = std::clamp(levelCount, 0, static_cast<int>(kDpiLevels));
    out->dpiLevel[modeIndex] = DpiLevelFromGeneral(general[kDpiLevelByte], general[kDpiMaskByte], levelCount, -1);
    if (gVar.ms.ShowLOD)
        out->lodLevel[modeIndex] = LodLevelFromGeneral(general[kLodLevelByte], general[kLodMaskByte], -1);
}
