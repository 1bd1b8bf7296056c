#pragma once
// The event list of the bullet editor as plain data: movements, delays, timed keys, presses and releases,
// moved in and out of a bullet record, with their texts and the weight that bounds a bullet's length.

#include <cstdint>
#include <string>
#include <vector>

#include "records/StMacro.h"

enum BulletItemKind : int {
    kBulletMove = 0,     // x, y
    kBulletDelay = 1,    // ms
    kBulletTimedKey = 2, // code, ms = hold time
    kBulletPress = 3,    // code
    kBulletRelease = 4,  // code
};

struct BulletItem {
    int kind = kBulletDelay;
    uint8_t code = 0;
    int x = 0;
    int y = 0;
    uint32_t ms = 0;
    bool operator==(const BulletItem&) const = default;
};

inline BulletItem BulletMoveItem(int x, int y) { return BulletItem{kBulletMove, 0, x, y, 0}; }
inline BulletItem BulletDelayItem(uint32_t ms) { return BulletItem{kBulletDelay, 0, 0, 0, ms}; }
inline BulletItem BulletTimedItem(uint8_t code, uint32_t hold) { return BulletItem{kBulletTimedKey, code, 0, 0, hold}; }
inline BulletItem BulletKeyItem(int kind, uint8_t code) { return BulletItem{kind, code, 0, 0, 0}; }

// The items of a bullet record: per slot a movement (code 252), a press or release (amount byte 1) or a
// timed key, followed by a delay item when the slot has a delay; at most 170 slots.
std::vector<BulletItem> BulletItemsFromRecord(const StMacro& bullet);
// Writes the items into the record: runs of delays are folded into their first item, a delay with no
// event before it is dropped (a slot of code 0 would end the list), each event fills the next slot with
// the delay after it; at most the events-per-macro limit of slots. `items` is left as written.
void BulletItemsToRecord(std::vector<BulletItem>& items, StMacro* bullet);
// 2 for each movement, 1 for each timed key.
int BulletWeight(const std::vector<BulletItem>& items);
inline constexpr int kMaxBulletWeight = 168;
std::wstring BulletItemText(const BulletItem& item, uint8_t fireKey);
const wchar_t* BulletItemPicture(int kind);
