#pragma once
// The event list of the macro editor as plain data: one item per press, release, delay, movement or wheel
// event, moved in and out of a StMacro record, with the texts the list shows. No window is involved, so
// the rules of reading, folding and writing are tested directly.

#include <cstdint>
#include <string>
#include <vector>

#include "records/StMacro.h"

enum MacroItemKind : int {
    kItemRelease = 0, // a key or button release; value = event code
    kItemPress = 1,   // a key or button press; value = event code
    kItemDelay = 2,   // value = milliseconds
    kItemMove = 3,    // value = code | amount << 8 (codes 247 to 251)
    kItemWheel = 4,   // value = code | amount << 8 (codes 245 and 246)
};

struct MacroItem {
    int kind = kItemPress;
    uint32_t value = 0;
    bool operator==(const MacroItem&) const = default;
};

inline MacroItem AmountItem(int kind, uint8_t code, uint8_t amount) {
    return MacroItem{kind, uint32_t(code | (amount << 8))};
}
inline uint8_t ItemCode(const MacroItem& item) { return uint8_t(item.value & 0xFF); }
inline uint8_t ItemAmount(const MacroItem& item) { return uint8_t((item.value >> 8) & 0xFF); }

// The items of a record: in slot order one item per event (press or release by the down flag, a movement
// for codes 247 to 251, a wheel item for 245 and 246), followed by a delay item when the slot has a delay.
// Reads at most the events-per-macro limit of slots.
std::vector<MacroItem> MacroItemsFromRecord(const StMacro& macro);

// Writes the items into the record's events: items before the first press are dropped, every run of
// adjacent delays is folded into its first item (the sum), then each item fills the next slot and a delay
// directly after it becomes that slot's delay; at most the events-per-macro limit of slots. `items` is left
// as it was written (dropped, folded and surplus items removed).
void MacroItemsToRecord(std::vector<MacroItem>& items, StMacro* macro);

// Device bytes the items need: 2 of header plus 3 for each press or release.
int MacroItemsDeviceBytes(const std::vector<MacroItem>& items);

// The name of an event code: a key name, a mouse button's text, a wheel or movement text with the amount.
std::wstring EventCodeText(uint8_t code, uint8_t amount);
// The text of an item in the list ("%d ms" for a delay).
std::wstring MacroItemText(const MacroItem& item);
// The skin picture of an item's kind ("UP_N.png", "DN_N.png", "TM_N.png", "MV_N.png", "SR_N.png").
const wchar_t* MacroItemPicture(int kind);
