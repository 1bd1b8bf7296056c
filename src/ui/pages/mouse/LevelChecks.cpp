/*
 * Implements the level check rules on a vector of on flags by index; neither function changes the
 * flags.
 */
#include "ui/pages/mouse/LevelChecks.h"

bool MayTurnOff(const std::vector<bool>& on, int index) {
    for (int i = 0; i < static_cast<int>(on.size()); ++i)
        if (i != index && on[i]) return true;
    return false;
}

int NextCurrentLevel(const std::vector<bool>& on, int turnedOff, bool downFirst) {
    const int count = static_cast<int>(on.size());
    auto below = [&] {
        for (int i = turnedOff - 1; i >= 0; --i)
            if (on[i]) return i;
        return -1;
    };
    auto above = [&] {
        for (int i = turnedOff + 1; i < count; ++i)
            if (on[i]) return i;
        return -1;
    };
    const int first = downFirst ? below() : above();
    // E.g. on {1,0,1}, turnedOff 1: downFirst finds 0; otherwise 2.
    return first >= 0 ? first : (downFirst ? above() : below());
}
