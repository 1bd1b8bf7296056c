#pragma once
// The rules a new mouse key assignment must pass before it replaces a row's record, and the bookkeeping
// of storing it. Pure logic on the key sets of a profile; the key page shows the refusals.

#include <cstdint>

#include "records/KeyInfo.h"

struct ProfileRecord;
class CProfileFiller;

enum class KeyAssignRefusal {
    None,
    NoLeftClick,   // no row would keep the left click (tc_ms12)
    TooManyMacros, // the key set would use more different macros than the mouse holds (tc_msg26)
};

inline constexpr uint32_t kLeftClickFunction = 0x01000011;
inline constexpr uint32_t kModeLinkedFunction = 0x080000AB; // kept in step in the first two modes

// Whether `key` may replace row `row` of `keySet` (`count` rows); `msFw` is the mouse type code.
KeyAssignRefusal CheckKeyAssignment(const KeyInfo* keySet, int count, int row, const KeyInfo& key, int msFw);

// Stores `key` into row `row` of the current key set of `rec`: the matrix index from the first mode's
// default key set, and function 0x080000AB kept in step in the first two modes.
void StoreKeyAssignment(CProfileFiller& model, ProfileRecord& rec, int row, KeyInfo key);

// How many rows of the second mode's current key set hold a gun preset (8/192) or a bullet macro (12).
int GunPresetRows(CProfileFiller& model, ProfileRecord& rec, int count);
